#pragma once
// The base of the gauges: a fraction (the percentage, kept exactly as passed) shown by a
// subclass, and an animation between two fractions on the smoothed frame time. On an
// inactive object an animation jumps to its target.
#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"

class GaugeParent : public engine::MonoBehaviour {
 public:
  float Percentage() const { return percentage; }

  // Stops a running animation and shows percentage.
  virtual void Initialize(float percentage);
  virtual void UpdateGauge(float percentage) = 0;

  // From the fraction shown.
  void GaugeAnimation(float toParcentage, float duration);
  void GaugeAnimation(float fromPercentage, float toParcentage, float duration);

 protected:
  engine::Coroutine coroutine;
  float percentage = 0;
};
