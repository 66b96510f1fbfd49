/*
 * Provides the 3D float vector used for positions, directions and normals, together with its
 * projection, angle, interpolation and damping functions. It also owns both conversions to and
 * from Vector2, because Vector2.h does not know this type. Normalisation funnels into the static
 * Normalize, so its zero-length rule holds for the members too. The clamped interpolators limit t
 * and forward to their unclamped versions. As in 2D, the only state that outlives a call is the
 * velocity a caller passes to SmoothDamp.
 */
#pragma once
// 3D vector of floats (left-handed, y up, z forward); == is approximate (squared distance
// below 1e-10), Equals is exact.
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr float kEpsilon = 0.00001f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // The engine converts freely between 2D and 3D vectors (z = 0; z dropped).
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
  // Loses z silently wherever a function takes a Vector2, so overloads for both types should be
  // chosen with care.
  constexpr operator Vector2() const { return {x, y}; }             // NOLINT(google-explicit-constructor)

  static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: throw IndexOutOfRangeException("Invalid Vector3 index!");
    }
  }
  // Removing const is sound here because the returned reference is only read.
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
  // Unit vector, or zero when the length is not above 1e-5.
  Vector3 normalized() const { return Normalize(*this); }
  // Calls the static overload, told apart by its argument, and overwrites this vector with the
  // result.
  void Normalize() { *this = Normalize(*this); }
  void Scale(const Vector3& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }

  // Exact per component, with NaN matching NaN, so it suits detecting whether a stored value
  // changed.
  bool Equals(const Vector3& o) const { return Same(x, o.x) && Same(y, o.y) && Same(z, o.z); }
  std::string ToString() const;

  static Vector3 Normalize(const Vector3& v) {
    const float m = v.magnitude();
    // Written as m > kEpsilon so that a NaN length falls through to the zero vector as well.
    // Callers can therefore get a zero direction back and must not assume length 1.
    if (m > kEpsilon) return {v.x / m, v.y / m, v.z / m};
    return {};
  }
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. In these axes Cross(right, up) is
  // forward: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Parallel vectors give zero.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static float Distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
  }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Values of t outside 0 to 1 extrapolate along the line: from x = 2 to x = 6, t = 1.5 gives 8.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    const float sq = dx * dx + dy * dy + dz * dz;
    // Returns the target itself once it is within reach, so repeated calls arrive exactly instead
    // of hovering around it. It also keeps d above zero for the divisions below. A negative
    // maxDistanceDelta skips the reach test and pushes current away.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float d = Mathf::Sqrt(sq);
    return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta,
            current.z + dz / d * maxDistanceDelta};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // The usual case, a vector already short enough, returns unchanged without a square root. (0,
    // 3, 4) limited to 2 becomes (0, 1.2, 1.6).
    if (sq > maxLength * maxLength) {
      const float m = Mathf::Sqrt(sq);
      return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
    }
    return v;
  }
  // Component of v along onNormal. Dividing by the squared length means onNormal need not be a
  // unit vector: v (3, 4, 0) on (0, 2, 0) has sq 4 and d 8, giving (0, 4, 0).
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return {};
    const float d = Dot(v, onNormal);
    return {onNormal.x * d / sq, onNormal.y * d / sq, onNormal.z * d / sq};
  }
  // What remains of v after removing its Project part, so the two add up to v. (3, 4, 0) with
  // normal (0, 2, 0) leaves (3, 0, 0).
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sq = Dot(planeNormal, planeNormal);
    // A normal of almost no length defines no plane, so nothing is removed; Project returns zero
    // in the same case, and the two still add up to v.
    if (sq < Mathf::Epsilon) return v;
    const float d = Dot(v, planeNormal);
    return {v.x - planeNormal.x * d / sq, v.y - planeNormal.y * d / sq, v.z - planeNormal.z * d / sq};
  }
  // Unlike Project, this does not divide by the normal's length, so inNormal must be a unit vector
  // for the length to be preserved.
  static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    const float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z};
  }
  // Unsigned angle in degrees; 0 when sqrt(|a|^2 |b|^2) < 1e-15.
  static float Angle(const Vector3& from, const Vector3& to) {
    const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < kEpsilonNormalSqrt) return 0.0f;
    // Clamped because rounding in the division can leave the range acos accepts, even for parallel
    // vectors.
    const float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Mathf::Acos(c) * 57.29578f;
  }
  // Angle signed by the side of axis that from x to lies on.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float a = Angle(from, to);
    // The cross product of from and to, written out. Only the sign of its dot product with axis is
    // used, so axis needs no particular length. Forward to right about up has cy = 1 * 1 - 0 * 0 =
    // 1, hence +90; reversing axis gives -90.
    const float cx = from.y * to.z - from.z * to.y;
    const float cy = from.z * to.x - from.x * to.z;
    const float cz = from.x * to.y - from.y * to.x;
    return a * Mathf::Sign(axis.x * cx + axis.y * cy + axis.z * cz);
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }

  // Interpolates direction by angle and length linearly; t clamped / unclamped.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // With t outside 0 to 1 no clamping is done here; Slerp limits t before calling it.
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Turns current toward target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta; never turns past the target.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  // Both vectors are taken by non-const reference, so pass copies if the originals are still
  // needed.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);

  // Same damped spring as Vector2::SmoothDamp, with the three axes coupled through the speed limit
  // and the overshoot test. From x 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, omega is
  // 2 and exp about 0.368; the result is x of about 2.63 with velocity about 7.37.
  static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The floor keeps 2 / smoothTime finite for zero or negative input.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float cx = current.x - target.x, cy = current.y - target.y, cz = current.z - target.z;
    // Must be saved before target is rewritten, as both the overshoot test and the final snap need
    // the true goal.
    const Vector3 originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sq = cx * cx + cy * cy + cz * cz;
    // The offset is shortened as a whole vector, which keeps its direction; clamping each axis
    // alone would bend the path. maxSpeed 5 with smoothTime 0.2 allows an offset of 1.
    if (sq > maxChange * maxChange) {
      const float m = Mathf::Sqrt(sq);
      cx = cx / m * maxChange;
      cy = cy / m * maxChange;
      cz = cz / m * maxChange;
    }
    target.x = current.x - cx;
    target.y = current.y - cy;
    target.z = current.z - cz;
    // Uses the incoming velocity, so these lines must precede the updates below. With deltaTime 0
    // they are zero and exp is 1: position stays, apart from rounding, and velocity is kept.
    const float tx = (currentVelocity.x + omega * cx) * deltaTime;
    const float ty = (currentVelocity.y + omega * cy) * deltaTime;
    const float tz = (currentVelocity.z + omega * cz) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tx) * exp;
    currentVelocity.y = (currentVelocity.y - omega * ty) * exp;
    currentVelocity.z = (currentVelocity.z - omega * tz) * exp;
    Vector3 out{target.x + (cx + tx) * exp, target.y + (cy + ty) * exp, target.z + (cz + tz) * exp};
    const float ox = originalTo.x - current.x, oy = originalTo.y - current.y, oz = originalTo.z - current.z;
    const float px = out.x - originalTo.x, py = out.y - originalTo.y, pz = out.z - originalTo.z;
    // The dot product is positive only if the step passed the goal, measured along the direction
    // from current to it.
    if (ox * px + oy * py + oz * pz > 0.0f) {
      // Would overshoot: stop on the target (velocity 0, never 0 / deltaTime).
      out = originalTo;
      currentVelocity = {};
    }
    return out;
  }
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::DefaultDeltaTime());
  }
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime) {
    // Infinity disables the speed limit, because no squared offset exceeds an infinite bound.
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Mathf::DefaultDeltaTime());
  }

  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float d) {
    x *= d;
    y *= d;
    z *= d;
    return *this;
  }
  Vector3& operator/=(float d) {
    x /= d;
    y /= d;
    z /= d;
    return *this;
  }

  // Hidden friends: found only for this type, so a converted 2D/3D vector never picks them.
  friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  friend bool operator==(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Compares squared distance, so no square root is needed. NaN, or infinity minus infinity,
    // makes this false, so positiveInfinity is not == to itself although Equals says it matches.
    return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
  }
  friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

 private:
  // The second half is true only when both values are NaN, since NaN alone differs from itself.
  static bool Same(float a, float b) { return a == b || (a != a && b != b); }
};

// These constants are declared in the struct but defined here, where Vector3 is complete and can
// be built at compile time; inline lets every including source share one definition.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
