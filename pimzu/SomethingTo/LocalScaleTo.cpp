/*
 * Scales an object between two endpoints kept in members. The overloads fill in a missing start or
 * callback and meet in the last one, which hands Step to Begin.
 */
#include "pimzu/SomethingTo/LocalScaleTo.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Extensions/ActionExtensions.h"

using engine::Vector3;

void LocalScaleTo::Step(float t) {
  // From 1 to 3, t 0.25 gives 1.5; t above 1 stays at 3.
  transform()->set_localScale(fromLocalScale + (targetLocalScale - fromLocalScale) * engine::Mathf::Clamp01(t));
}

void LocalScaleTo::ChangeLocalScale(const Vector3& target, float interval, EasingType easingType) {
  ChangeLocalScale(transform()->localScale(), target, interval, ActionExtensions::EmptyAction, easingType);
}

void LocalScaleTo::ChangeLocalScale(const Vector3& target, float interval, Action done, EasingType easingType) {
  ChangeLocalScale(transform()->localScale(), target, interval, std::move(done), easingType);
}

void LocalScaleTo::ChangeLocalScale(const Vector3& from, const Vector3& target, float interval, EasingType easingType) {
  ChangeLocalScale(from, target, interval, ActionExtensions::EmptyAction, easingType);
}

void LocalScaleTo::ChangeLocalScale(const Vector3& from, const Vector3& target, float interval, Action done,
                                    EasingType easingType) {
  // Step reads these members, so they are set before Begin; a later call replaces the endpoints
  // rather than queueing a second pair.
  fromLocalScale = from;
  targetLocalScale = target;
  Begin([this](float t) { Step(t); }, interval, std::move(done), easingType);
}

ENGINE_TYPE(LocalScaleTo) { t.Base<SomethingTo>(); }
