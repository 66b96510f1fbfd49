/*
 * Applies a growing share of one angle to the rotation captured at the start; each step is
 * computed from that start, so rounding errors do not add up.
 */
#include "pimzu/SomethingTo/RotateToZ.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Extensions/ActionExtensions.h"

using engine::Quaternion;

void RotateToZ::Step(float t) {
  const float angle = engine::Mathf::Clamp01(t) * targetAngle;
  // Multiplied on the right, the turn is about the start rotation's own z axis. A targetAngle of
  // 720 passes 360 at t = 0.5, so full turns are kept.
  transform()->set_rotation(fromQuaternion * Quaternion::AngleAxis(angle, engine::Vector3(0, 0, 1)));
}

void RotateToZ::ChangeRotation(float angle, float interval, EasingType easingType) {
  ChangeRotation(angle, interval, ActionExtensions::EmptyAction, easingType);
}

void RotateToZ::ChangeRotation(float angle, float interval, Action done, EasingType easingType) {
  fromQuaternion = transform()->rotation();
  targetAngle = angle;
  Begin([this](float t) { Step(t); }, interval, std::move(done), easingType);
}

ENGINE_TYPE(RotateToZ) { t.Base<SomethingTo>(); }
