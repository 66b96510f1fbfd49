/*
 * Describes a box in its object's local space and finds the closest point to it in world space.
 * The setters store first and then call ShapeChanged, which marks a registered collider dirty in
 * the physics world.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void BoxCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::set_size(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

// Works in the box's own unrotated frame, clamps there and rotates back.
Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
  const Transform& t = owner()->transformRef();
  const Vector3 scale = t.lossyScale();
  const Quaternion rot = t.rotation();
  const Vector3 c = t.position() + rot * Vector3::Scale(center_, scale);
  // fabs keeps the extents positive under mirrored scale, as the clamp needs: size 2 with scale -3
  // gives 3.
  const Vector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                     std::fabs(size_.z * scale.z) * 0.5f);
  const Vector3 local = Quaternion::Inverse(rot) * (position - c);
  if (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z) return position;
  const Vector3 clamped(Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                        Mathf::Clamp(local.z, -half.z, half.z));
  return c + rot * clamped;
}

ENGINE_TYPE(BoxCollider) {
  t.Base<Collider>()
      .Property("center", &BoxCollider::center, &BoxCollider::set_center)
      .Property("size", &BoxCollider::size, &BoxCollider::set_size);
}

}  // namespace engine
