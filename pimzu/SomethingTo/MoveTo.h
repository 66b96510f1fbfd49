#pragma once
// Tweens the world position of its object; remembers where the object was when the
// component was created.
#include "engine/math/Vector3.h"
#include "pimzu/SomethingTo/SomethingTo.h"

class MoveTo : public SomethingTo {
 public:
  void Awake() override;

  const engine::Vector3& InitializePosition() const { return initializePosition; }

  // From the current world position.
  void ChangePosition(const engine::Vector3& targetPosition, float interval,
                      EasingType easingType = EasingType::Linear);
  void ChangePosition(const engine::Vector3& targetPosition, float interval, Action callback,
                      EasingType easingType = EasingType::Linear);
  // From fromPosition, which is first written by the next step.
  void ChangePosition(const engine::Vector3& fromPosition, const engine::Vector3& targetPosition, float interval,
                      EasingType easingType = EasingType::Linear);
  void ChangePosition(const engine::Vector3& fromPosition, const engine::Vector3& targetPosition, float interval,
                      Action callback, EasingType easingType = EasingType::Linear);

 private:
  void Step(float t);

  engine::Vector3 fromPosition;
  engine::Vector3 targetPosition;
  engine::Vector3 initializePosition;
};
