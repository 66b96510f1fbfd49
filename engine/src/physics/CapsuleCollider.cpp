/*
 * Describes a capsule along one local axis and finds the closest point to it in world space. The
 * setters report changes through ShapeChanged so that the physics world can pick them up.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void CapsuleCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
  // direction_ indexes a vector component in ClosestPoint, so a bad value is logged and the old
  // one kept.
  if (value < 0 || value > 2) {
    Debug::LogError("CapsuleCollider.direction must be 0 (x), 1 (y) or 2 (z).");
    return;
  }
  direction_ = value;
  ShapeChanged();
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
  const Transform& t = owner()->transformRef();
  const Vector3 scale = t.lossyScale();
  const Quaternion rot = t.rotation();
  const Vector3 c = t.position() + rot * Vector3::Scale(center_, scale);
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
  // The larger of the two scales across the axis sets the radius, which keeps the cross-section
  // round.
  const float radial = direction_ == 0 ? std::max(sy, sz) : direction_ == 2 ? std::max(sx, sy) : std::max(sx, sz);
  const float along = direction_ == 0 ? sx : direction_ == 2 ? sz : sy;
  const float r = std::fabs(radius_) * radial;
  // height_ includes both caps. For direction 1, scale (1, 2, 3), radius 0.5 and height 2, r is
  // 1.5 and halfSegment 0.5. A capsule too short for its caps becomes a sphere.
  const float halfSegment = std::max(std::fabs(height_) * along * 0.5f - r, 0.0f);
  Vector3 axis(0, 0, 0);
  axis[direction_] = 1;
  axis = rot * axis;
  const float s = Mathf::Clamp(Vector3::Dot(position - c, axis), -halfSegment, halfSegment);
  const Vector3 onAxis = c + axis * s;
  const Vector3 d = position - onAxis;
  const float m = d.magnitude();
  if (m <= r) return position;
  // m exceeds r here, so it cannot be zero.
  return onAxis + d * (r / m);
}

ENGINE_TYPE(CapsuleCollider) {
  t.Base<Collider>()
      .Property("center", &CapsuleCollider::center, &CapsuleCollider::set_center)
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::set_height)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);
}

}  // namespace engine
