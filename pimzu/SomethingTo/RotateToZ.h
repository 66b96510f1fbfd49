#pragma once
// Turns its object by an angle about its own forward axis as it was at the start.
#include "engine/math/Quaternion.h"
#include "pimzu/SomethingTo/SomethingTo.h"

class RotateToZ : public SomethingTo {
 public:
  // targetAngle in degrees, relative to the current world rotation.
  void ChangeRotation(float targetAngle, float interval, EasingType easingType = EasingType::Linear);
  void ChangeRotation(float targetAngle, float interval, Action callback, EasingType easingType = EasingType::Linear);

 private:
  void Step(float t);

  engine::Quaternion fromQuaternion;
  float targetAngle = 0;
};
