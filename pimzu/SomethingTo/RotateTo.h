#pragma once
// Tweens the world rotation of its object towards a target rotation (normalised linear
// interpolation).
#include "engine/math/Quaternion.h"
#include "pimzu/SomethingTo/SomethingTo.h"

class RotateTo : public SomethingTo {
 public:
  // From the current world rotation.
  void ChangeRotation(const engine::Quaternion& targetQuaternion, float interval,
                      EasingType easingType = EasingType::Linear);
  void ChangeRotation(const engine::Quaternion& targetQuaternion, float interval, Action callback,
                      EasingType easingType = EasingType::Linear);

 private:
  void Step(float t);

  engine::Quaternion fromQuaternion;
  engine::Quaternion targetQuaternion;
};
