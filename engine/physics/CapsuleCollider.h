#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);
  float radius() const { return radius_; }
  void set_radius(float value);
  // Total height, caps included; below 2 x radius the capsule is a sphere.
  float height() const { return height_; }
  void set_height(float value);
  // The local axis of the height: 0 x, 1 y (default), 2 z.
  int direction() const { return direction_; }
  void set_direction(int value);

  Vector3 ClosestPoint(const Vector3& position) const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
