/*
 * Places a sphere by its transform to find the point nearest to a position, and reports changes of
 * centre or radius through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void SphereCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
  const Transform& t = owner()->transformRef();
  const Vector3 scale = t.lossyScale();
  const Vector3 c = t.TransformPoint(center_);
  // The largest absolute axis scale keeps the shape round: radius 0.5 under scale (1, -3, 2) gives
  // 1.5.
  const float r = std::fabs(radius_) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const Vector3 d = position - c;
  const float m = d.magnitude();
  // Inside points come back unchanged, which also keeps m = 0 out of the division.
  if (m <= r) return position;
  return c + d * (r / m);
}

ENGINE_TYPE(SphereCollider) {
  t.Base<Collider>()
      .Property("center", &SphereCollider::center, &SphereCollider::set_center)
      .Property("radius", &SphereCollider::radius, &SphereCollider::set_radius);
}

}  // namespace engine
