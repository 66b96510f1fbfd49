/*
 * Blends between two stored rotations. ChangeRotation fixes both ends and hands the base a step
 * function, which writes the interpolated rotation on each update.
 */
#include "pimzu/SomethingTo/RotateTo.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Extensions/ActionExtensions.h"

using engine::Quaternion;

void RotateTo::Step(float t) { transform()->set_rotation(Quaternion::Lerp(fromQuaternion, targetQuaternion, t)); }

void RotateTo::ChangeRotation(const Quaternion& target, float interval, EasingType easingType) {
  ChangeRotation(target, interval, ActionExtensions::EmptyAction, easingType);
}

void RotateTo::ChangeRotation(const Quaternion& target, float interval, Action done, EasingType easingType) {
  // Taken afresh at each start, so a change in mid-tween goes on from the rotation reached so far.
  fromQuaternion = transform()->rotation();
  targetQuaternion = target;
  Begin([this](float t) { Step(t); }, interval, std::move(done), easingType);
}

ENGINE_TYPE(RotateTo) { t.Base<SomethingTo>(); }
