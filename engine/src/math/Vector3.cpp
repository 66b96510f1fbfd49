#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace engine {

namespace {

constexpr float kOneOverSqrt2 = 0.70710678f;

// Some unit vector perpendicular to the unit vector n.
Vector3 OrthoNormalVector(const Vector3& n) {
  if (Mathf::Abs(n.z) > kOneOverSqrt2) {
    const float k = 1.0f / Mathf::Sqrt(n.y * n.y + n.z * n.z);
    return {0.0f, -n.z * k, n.y * k};
  }
  const float k = 1.0f / Mathf::Sqrt(n.x * n.x + n.y * n.y);
  return {-n.y * k, n.x * k, 0.0f};
}

// Turns v by angle radians about the unit axis k (Rodrigues), in double.
Vector3 RotateAbout(const Vector3& v, const Vector3& k, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double kx = k.x, ky = k.y, kz = k.z, vx = v.x, vy = v.y, vz = v.z;
  const double dot = kx * vx + ky * vy + kz * vz;
  const double cx = ky * vz - kz * vy, cy = kz * vx - kx * vz, cz = kx * vy - ky * vx;
  return {static_cast<float>(vx * c + cx * s + kx * dot * (1.0 - c)),
          static_cast<float>(vy * c + cy * s + ky * dot * (1.0 - c)),
          static_cast<float>(vz * c + cz * s + kz * dot * (1.0 - c))};
}

float ClampedMove(float from, float to, float maxDelta) {
  const float delta = to - from;
  if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
  return from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float magA = a.magnitude(), magB = b.magnitude();
  if (magA < kEpsilon || magB < kEpsilon) return LerpUnclamped(a, b, t);
  const float length = Mathf::LerpUnclamped(magA, magB, t);
  const float dot = Dot(a, b) / (magA * magB);
  if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
  const Vector3 from = a / magA;
  if (dot < -1.0f + kEpsilon) {
    // Opposite directions: any perpendicular axis is as good as another.
    return RotateAbout(from, OrthoNormalVector(from), static_cast<double>(Mathf::PI) * t) * length;
  }
  const Vector3 axis = Normalize(Cross(a, b));
  return RotateAbout(from, axis, std::acos(static_cast<double>(dot)) * t) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float magA = current.magnitude(), magB = target.magnitude();
  if (magA <= kEpsilon || magB <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 from = current / magA, to = target / magB;
  const float dot = Dot(from, to);
  if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  const double angle = std::acos(static_cast<double>(Mathf::Clamp(dot, -1.0f, 1.0f)));
  // Never turn past the target, also when the directions are opposite.
  const double turn = std::min(static_cast<double>(maxRadiansDelta), angle);
  const Vector3 axis = dot < -1.0f + kEpsilon ? OrthoNormalVector(from) : Normalize(Cross(from, to));
  return RotateAbout(from, axis, turn) * ClampedMove(magA, magB, maxMagnitudeDelta);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal = Normalize(normal);
  if (normal.sqrMagnitude() == 0.0f) normal = right;
  tangent = Normalize(tangent - Project(tangent, normal));
  if (tangent.sqrMagnitude() == 0.0f) tangent = OrthoNormalVector(normal);
}

std::string Vector3::ToString() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }

}  // namespace engine
