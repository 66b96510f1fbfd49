#pragma once
// A gauge shown as the width of a UI rectangle: the fraction clamped to [0, 1] times the
// width recorded by the first Initialize (or by the first update, which initialises then);
// each update puts the rectangle back at the recorded local position. A fraction that is
// NaN shows as 0.
#include "engine/math/Vector3.h"
#include "pimzu/Utilities/Gauge/GaugeParent.h"

namespace engine {
class RectTransform;
}

class GaugeX : public GaugeParent {
 public:
  engine::Ref<engine::RectTransform> gauge;  // set in the editor

  float GaugeSize() const { return gaugeSize; }

  void Initialize(float percentage = 0) override;
  void UpdateGauge(float percentage) override;

 private:
  void Record();

  float gaugeSize = -1;
  engine::Vector3 localPosition;
};
