/*
 * Passes the fraction to the image and keeps it as given, as the next animation's start.
 */
#include "pimzu/Utilities/Gauge/GaugeImage.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"

void GaugeImage::UpdateGauge(float value) {
  gauge->set_fillAmount(value);
  percentage = value;
}

ENGINE_TYPE(GaugeImage) { t.Base<GaugeParent>().Field("gauge", &GaugeImage::gauge); }
