#include "pimzu/Utilities/Gauge/GaugeY.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"

void GaugeY::Record() {
  if (!(gaugeSize < 0)) return;
  gaugeSize = gauge->sizeDelta().y;
  localPosition = gauge->localPosition();
}

void GaugeY::Initialize(float value) {
  Record();
  GaugeParent::Initialize(value);
}

void GaugeY::UpdateGauge(float value) {
  // Before any Initialize the size is still unknown (-1): record it now, not scale by it.
  Record();
  // No lower bound for real fractions; NaN and -infinity would give no size at all.
  const float shown =
      std::isnan(value) || value == -std::numeric_limits<float>::infinity() ? 0.0f : std::min(value, 1.0f);
  engine::Vector2 size = gauge->sizeDelta();
  size.y = shown * gaugeSize;
  gauge->set_sizeDelta(size);
  percentage = value;
  gauge->set_localPosition(localPosition);
}

ENGINE_TYPE(GaugeY) { t.Base<GaugeParent>().Field("gauge", &GaugeY::gauge); }
