/*
 * Provides four-component float arithmetic in which w counts like any other component, in lengths
 * and dot products too. The instance forms of normalisation call the static one, while the static
 * magnitude functions call the instance methods. Two kinds of equality exist side by side: the
 * operators compare by distance, and Equals compares component by component without tolerance.
 * Normalisation and projection return the zero vector when the length they would divide by is too
 * small.
 */
#pragma once
// 4D vector of floats (tangents, shader vectors); == is approximate like the other vectors.
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Used as a length by Normalize and squared by ==, which compares it with a squared distance.
  static constexpr float kEpsilon = 0.00001f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  // Implicit conversions: missing components are 0, extra ones dropped.
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT(google-explicit-constructor)
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}          // NOLINT(google-explicit-constructor)
  constexpr operator Vector3() const { return {x, y, z}; }         // NOLINT(google-explicit-constructor)
  constexpr operator Vector2() const { return {x, y}; }            // NOLINT(google-explicit-constructor)

  static const Vector4 zero, one, positiveInfinity, negativeInfinity;

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw IndexOutOfRangeException("Invalid Vector4 index!");
    }
  }
  // Shares the switch above, including its throw; the component is returned by value, so a const
  // vector cannot be changed through it.
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

  void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  void Scale(const Vector4& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
    w *= s.w;
  }

  // A vector holding NaN or infinity still equals itself here. Under == it does not, because
  // infinity minus infinity is NaN and the distance test then fails.
  bool Equals(const Vector4& o) const { return Same(x, o.x) && Same(y, o.y) && Same(z, o.z) && Same(w, o.w); }
  std::string ToString() const;

  static Vector4 Normalize(const Vector4& v) {
    const float m = v.magnitude();
    // A NaN length also fails this test and gives zero. For (0, 0, 3, 4), m is 5 and the result is
    // (0, 0, 0.6, 0.8).
    if (m > kEpsilon) return {v.x / m, v.y / m, v.z / m, v.w / m};
    return {};
  }
  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Magnitude(const Vector4& v) { return v.magnitude(); }
  static float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static Vector4 Project(const Vector4& a, const Vector4& b) {
    const float sq = Dot(b, b);
    // Keeps the division below away from a zero b. With a = (3, 4, 0, 0) and b = (2, 0, 0, 0), sq
    // is 4 and the dot product 6, so b is scaled by 1.5 to (3, 0, 0, 0).
    if (sq < Mathf::Epsilon) return {};
    return b * (Dot(a, b) / sq);
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside 0..1 extrapolates: between components 0 and 10, t = 1.5 gives 15, where Lerp stops
  // at 10.
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 d = target - current;
    const float sq = d.sqrMagnitude();
    // Returning target itself avoids overshoot, and the zero test avoids dividing by zero below.
    // The sign is checked because squaring would hide it: a negative delta moves away from target.
    // From 0 toward 10 on x, a delta of 3 gives 3 and -3 gives -3.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
  }
  static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }

  Vector4& operator+=(const Vector4& o) {
    *this = *this + o;
    return *this;
  }
  Vector4& operator-=(const Vector4& o) {
    *this = *this - o;
    return *this;
  }
  Vector4& operator*=(float d) {
    *this = *this * d;
    return *this;
  }
  Vector4& operator/=(float d) {
    *this = *this / d;
    return *this;
  }

  friend Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend Vector4 operator*(float d, const Vector4& a) { return a * d; }
  friend Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  // Compares squared values to spare the square root. A difference of 0.000001 in one component
  // squares to about 1e-12, below the limit of about 1e-10, so the vectors count as equal. The
  // relation is not transitive: small steps can add up to a visible difference.
  friend bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
  friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

 private:
  // Only NaN differs from itself, so the second half matches NaN with NaN without needing a
  // library call.
  static bool Same(float a, float b) { return a == b || (a != a && b != b); }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
