/*
 * Moves an object in world space between two endpoints kept in members. The overloads converge on
 * the last one, which stores the endpoints and hands Step to Begin.
 */
#include "pimzu/SomethingTo/MoveTo.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Extensions/ActionExtensions.h"

using engine::Vector3;

// Read once here; later moves leave initializePosition unchanged.
void MoveTo::Awake() { initializePosition = transform()->position(); }

void MoveTo::Step(float t) {
  // From x 10 to 20, t 0.3 gives 13; a negative t stays at 10.
  transform()->set_position(fromPosition + (targetPosition - fromPosition) * engine::Mathf::Clamp01(t));
}

void MoveTo::ChangePosition(const Vector3& target, float interval, EasingType easingType) {
  // The start is sampled at the call, so calling again mid-move continues from the object's
  // present position.
  ChangePosition(transform()->position(), target, interval, ActionExtensions::EmptyAction, easingType);
}

void MoveTo::ChangePosition(const Vector3& target, float interval, Action done, EasingType easingType) {
  ChangePosition(transform()->position(), target, interval, std::move(done), easingType);
}

void MoveTo::ChangePosition(const Vector3& from, const Vector3& target, float interval, EasingType easingType) {
  ChangePosition(from, target, interval, ActionExtensions::EmptyAction, easingType);
}

void MoveTo::ChangePosition(const Vector3& from, const Vector3& target, float interval, Action done,
                            EasingType easingType) {
  fromPosition = from;
  targetPosition = target;
  Begin([this](float t) { Step(t); }, interval, std::move(done), easingType);
}

ENGINE_TYPE(MoveTo) { t.Base<SomethingTo>(); }
