/*
 * Provides the 2D float vector that the other vector types and Rect build on: component access,
 * length and angle maths, interpolation and operators. Most functions are pure and return new
 * values; the in-place ones are the mutating members, the compound operators and SmoothDamp, which
 * updates the caller's velocity. The clamped Lerp forwards to its unclamped twin, and the shorter
 * SmoothDamp overloads forward to the full one. Nothing is stored beyond x and y, so any state
 * between frames belongs to the caller.
 */
#pragma once
// 2D vector of floats; == is approximate (squared distance
// below 1e-10), Equals is exact.
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 0.00001f;
  // Compared with the product of two lengths in Angle, not with one length, hence far smaller than
  // kEpsilon. Two vectors of length 1e-5 have a product of 1e-10 and still get a real angle,
  // although Normalize may turn them into zero.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      default: throw IndexOutOfRangeException("Invalid Vector2 index!");
    }
  }
  // The const_cast only reuses the switch and its exception; the element is read, never written.
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
  Vector2 normalized() const {
    Vector2 v = *this;
    v.Normalize();
    return v;
  }
  void Normalize() {
    const float m = magnitude();
    // Avoids dividing by a length near zero. A NaN length also fails this test, so such a vector
    // becomes zero.
    if (m > kEpsilon) {
      x /= m;
      y /= m;
    } else {
      x = y = 0.0f;
    }
  }
  void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }

  // Exact comparison, NaN equal to NaN.
  bool Equals(const Vector2& o) const { return Same(x, o.x) && Same(y, o.y); }
  std::string ToString() const;

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return Mathf::Sqrt(dx * dx + dy * dy);
  }
  static float SqrMagnitude(const Vector2& v) { return v.x * v.x + v.y * v.y; }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y;
    const float sq = dx * dx + dy * dy;
    // The sq == 0 test prevents 0 / 0 below. A negative maxDistanceDelta never snaps to the target
    // and moves away from it instead. From (0, 0) to (3, 4) with a limit of 2, the step is (1.2,
    // 1.6).
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float d = Mathf::Sqrt(sq);
    return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta};
  }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Mirrors correctly only for a unit normal: (1, -1) against (0, 1) gives f = 2 and the result
    // (1, 1).
    const float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
  }
  // Quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
  static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
    const float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Mathf::Acos(c) * 57.29578f;
  }
  // Positive counter-clockwise (x right, y up).
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // Comparing squares leaves the square root to vectors that really need shortening.
    if (sq > maxLength * maxLength) {
      const float m = Mathf::Sqrt(sq);
      return {v.x / m * maxLength, v.y / m * maxLength};
    }
    return v;
  }
  static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

  // Steps a critically damped spring toward target. The caller must keep currentVelocity between
  // calls and pass the same variable each time, since it carries the motion over. target is taken
  // by value because it is rewritten below.
  static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: for x = 1 it gives 1 / 2.715 = 0.3683, against
    // 0.3679.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float cx = current.x - target.x, cy = current.y - target.y;
    const Vector2 originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sq = cx * cx + cy * cy;
    // Limits speed by shortening the offset to the target. With maxSpeed infinite, maxChange is
    // infinite too and this never triggers.
    if (sq > maxChange * maxChange) {
      const float m = Mathf::Sqrt(sq);
      cx = cx / m * maxChange;
      cy = cy / m * maxChange;
    }
    // Rebases the target on the shortened offset; originalTo keeps the real one for the overshoot
    // test.
    target.x = current.x - cx;
    target.y = current.y - cy;
    // Both temporaries must be computed from the old velocity, before it is overwritten.
    const float tx = (currentVelocity.x + omega * cx) * deltaTime;
    const float ty = (currentVelocity.y + omega * cy) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tx) * exp;
    currentVelocity.y = (currentVelocity.y - omega * ty) * exp;
    Vector2 out{target.x + (cx + tx) * exp, target.y + (cy + ty) * exp};
    const float ox = originalTo.x - current.x, oy = originalTo.y - current.y;
    const float px = out.x - originalTo.x, py = out.y - originalTo.y;
    // Positive when the result lies beyond the target as seen from current: moving 0 to 10 and
    // landing on 11 gives 10 * 1.
    if (ox * px + oy * py > 0.0f) {
      // Would overshoot: stop on the target (velocity 0, never 0 / deltaTime).
      out = originalTo;
      currentVelocity = {0.0f, 0.0f};
    }
    return out;
  }
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::DefaultDeltaTime());
  }
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Mathf::DefaultDeltaTime());
  }

  Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float d) {
    x *= d;
    y *= d;
    return *this;
  }
  Vector2& operator/=(float d) {
    x /= d;
    y /= d;
    return *this;
  }

  // Hidden friends: found only for this type, so a converted 2D/3D vector never picks them.
  friend Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  friend Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  friend Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  friend bool operator==(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Not transitive, so unsuitable for hashing or ordering. NaN differences compare unequal, and
    // infinity minus infinity is NaN; use Equals for such values.
    return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
  }
  friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

 private:
  // a != a holds only for NaN.
  static bool Same(float a, float b) { return a == b || (a != a && b != b); }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
