/*
 * Sets a rectangle's width to a fraction of the width it had when first recorded.
 */
#include "pimzu/Utilities/Gauge/GaugeX.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"

void GaugeX::Record() {
  // A negative size means not recorded yet. Recording again would take an already shortened width
  // as the full one.
  if (!(gaugeSize < 0)) return;
  gaugeSize = gauge->sizeDelta().x;
  localPosition = gauge->localPosition();
}

void GaugeX::Initialize(float value) {
  Record();
  GaugeParent::Initialize(value);
}

void GaugeX::UpdateGauge(float value) {
  // Before any Initialize the size is still unknown (-1): record it now, not scale by it.
  Record();
  const float shown = value != value ? 0.0f : engine::Mathf::Clamp01(value);
  engine::Vector2 size = gauge->sizeDelta();
  size.x = shown * gaugeSize;
  gauge->set_sizeDelta(size);
  // Kept unclamped: 1.5 shows the full width but stays 1.5.
  percentage = value;
  gauge->set_localPosition(localPosition);
}

ENGINE_TYPE(GaugeX) { t.Base<GaugeParent>().Field("gauge", &GaugeX::gauge); }
