#pragma once
// A half-line: origin and a direction kept at unit length (a zero direction stays zero).
#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class Ray {
 public:
  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

  const Vector3& origin() const { return origin_; }
  void set_origin(const Vector3& o) { origin_ = o; }
  const Vector3& direction() const { return direction_; }
  void set_direction(const Vector3& d) { direction_ = d.normalized(); }

  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }
  // "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)"
  std::string ToString() const;

 private:
  Vector3 origin_;
  Vector3 direction_;
};

std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace engine
