#pragma once
// A gauge shown as the fill amount of a UI image (which clamps it to [0, 1], NaN to 0).
#include "pimzu/Utilities/Gauge/GaugeParent.h"

namespace engine {
class Image;
}

class GaugeImage : public GaugeParent {
 public:
  engine::Ref<engine::Image> gauge;  // set in the editor

  void UpdateGauge(float percentage) override;
};
