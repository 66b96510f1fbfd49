#pragma once
// Plane through the points p with Dot(normal, p) + distance == 0; the normal is unit length
// when built by the constructors.
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  Plane(const Vector3& a, const Vector3& b, const Vector3& c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, inPoint);
  }
  void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }
  void Flip() {
    normal = -normal;
    distance = -distance;
  }
  Plane flipped() const { return Plane{-normal, -distance, Raw{}}; }
  void Translate(const Vector3& t) { distance += Vector3::Dot(normal, t); }

  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  // True on the side the normal points to.
  bool GetSide(const Vector3& p) const { return Vector3::Dot(normal, p) + distance > 0.0f; }
  bool SameSide(const Vector3& a, const Vector3& b) const {
    const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
  }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * (Vector3::Dot(normal, p) + distance); }
  // Distance along the ray to the plane; false when parallel (enter 0) or the plane lies
  // behind the origin (enter negative).
  bool Raycast(const Ray& ray, float& enter) const {
    const float vdot = Vector3::Dot(ray.direction(), normal);
    const float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
  }

  std::string ToString() const;

 private:
  struct Raw {};
  Plane(const Vector3& n, float d, Raw) : normal(n), distance(d) {}
};

std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace engine
