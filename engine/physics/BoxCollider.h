#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Local centre and size, scaled by the object's scale.
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);
  const Vector3& size() const { return size_; }
  void set_size(const Vector3& value);

  Vector3 ClosestPoint(const Vector3& position) const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
