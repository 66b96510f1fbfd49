#pragma once
// A gauge shown as the height of a UI rectangle: min(fraction, 1) times the height recorded
// by the first Initialize (or by the first update, which initialises then), with no lower
// bound, so a negative fraction gives a negative height; each update puts the rectangle back
// at the recorded local position. A fraction that is NaN or -infinity shows as 0.
#include "engine/math/Vector3.h"
#include "pimzu/Utilities/Gauge/GaugeParent.h"

namespace engine {
class RectTransform;
}

class GaugeY : public GaugeParent {
 public:
  engine::Ref<engine::RectTransform> gauge;  // set in the editor

  float GaugeSize() const { return gaugeSize; }

  void Initialize(float percentage) override;
  void UpdateGauge(float percentage) override;

 private:
  void Record();

  float gaugeSize = -1;
  engine::Vector3 localPosition;
};
