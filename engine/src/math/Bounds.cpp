/*
 * Tests a ray against an axis-aligned box by narrowing the stretch of ray inside all three slabs,
 * and formats boxes as text.
 */
#include "engine/math/Bounds.h"

#include <ostream>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  distance = 0.0f;
  // For a box centred 5 ahead with extent 1, that axis narrows the range to 4..6, giving distance
  // 4.
  float tmin = Mathf::NegativeInfinity, tmax = Mathf::Infinity;
  const Vector3 t = center - ray.origin();
  const Vector3& d = ray.direction();
  for (int i = 0; i < 3; ++i) {
    if (Mathf::Abs(d[i]) > 1e-6f) {
      const float f = 1.0f / d[i];
      float t0 = (t[i] + extents[i]) * f;
      float t1 = (t[i] - extents[i]) * f;
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > tmin) tmin = t0;
      if (t1 < tmax) tmax = t1;
      // Either the slabs share no stretch of the ray, or the box lies wholly behind the origin.
      if (tmin > tmax || tmax < 0.0f) return false;
    } else if (-t[i] - extents[i] > 0.0f || -t[i] + extents[i] < 0.0f) {
      return false;  // parallel to this slab and outside it
    }
  }
  // An origin inside the box has a negative tmin and reports 0.
  distance = tmin > 0.0f ? tmin : 0.0f;
  return true;
}

std::string Bounds::ToString() const {
  std::string s = "Center: ";
  s += center.ToString();
  s += ", Extents: ";
  s += extents.ToString();
  return s;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) { return os << b.ToString(); }

}  // namespace engine
