#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);
  // Scaled by the largest absolute component of the object's world scale.
  float radius() const { return radius_; }
  void set_radius(float value);

  Vector3 ClosestPoint(const Vector3& position) const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace engine
