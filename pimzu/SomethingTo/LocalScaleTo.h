#pragma once
// Tweens the local scale of its object.
#include "engine/math/Vector3.h"
#include "pimzu/SomethingTo/SomethingTo.h"

class LocalScaleTo : public SomethingTo {
 public:
  // From the current local scale.
  void ChangeLocalScale(const engine::Vector3& targetLocalScale, float interval,
                        EasingType easingType = EasingType::Linear);
  void ChangeLocalScale(const engine::Vector3& targetLocalScale, float interval, Action callback,
                        EasingType easingType = EasingType::Linear);
  // From fromLocalScale, which is first written by the next step.
  void ChangeLocalScale(const engine::Vector3& fromLocalScale, const engine::Vector3& targetLocalScale, float interval,
                        EasingType easingType = EasingType::Linear);
  void ChangeLocalScale(const engine::Vector3& fromLocalScale, const engine::Vector3& targetLocalScale, float interval,
                        Action callback, EasingType easingType = EasingType::Linear);

 private:
  void Step(float t);

  engine::Vector3 fromLocalScale;
  engine::Vector3 targetLocalScale;
};
