#pragma once
// Rotation quaternion (x, y, z, w). Euler angles are degrees applied Z, then X, then Y
// (q = qy * qx * qz); left-handed, so a yaw of +90 turns forward (+Z) to right (+X).
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  // A default quaternion is (0, 0, 0, 0); use identity for "no rotation".
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 0.000001f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw IndexOutOfRangeException("Invalid Quaternion index!");
    }
  }
  float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

  void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  // Each angle in [0, 360); the standard decomposition, so Euler(91, 0, 0) reads (89, 180, 180).
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees and unit axis; (1, 0, 0) for a rotation of (nearly) 0.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
  void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }

  bool Equals(const Quaternion& o) const { return Same(x, o.x) && Same(y, o.y) && Same(z, o.z) && Same(w, o.w); }
  std::string ToString() const;

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Rotation by angle degrees about axis (normalised here); identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Rotation whose forward is `forward` and whose up leans toward `upwards`; identity for a
  // zero forward; the shortest turn from +Z when upwards is parallel to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // Shortest rotation taking the direction from to the direction to; identity for zero vectors.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return IsEqualUsingDot(d) ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
  }
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Normalize(const Quaternion& q) {
    const float m = Mathf::Sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
  }
  // Normalised linear interpolation along the shorter arc; t clamped / unclamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion r;
    if (Dot(a, b) < 0.0f) {
      r = {a.x + t * (-b.x - a.x), a.y + t * (-b.y - a.y), a.z + t * (-b.z - a.z), a.w + t * (-b.w - a.w)};
    } else {
      r = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
    }
    return Normalize(r);
  }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
  }

  friend Quaternion operator*(const Quaternion& l, const Quaternion& r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
  }
  friend Vector3 operator*(const Quaternion& q, const Vector3& p) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
  }
  Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
  // Same rotation within a tolerance on the dot product; q and -q compare unequal.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return IsEqualUsingDot(Dot(a, b)); }
  friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

 private:
  static bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
  static bool Same(float a, float b) { return a == b || (a != a && b != b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
