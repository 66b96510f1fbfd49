/*
 * Works on copies of 3D vectors: component arithmetic, rounding, squared-distance tests, flat
 * angles and rotations. Angle queries drop y and pass (x, z) to Vector2Extensions::TargetAngle,
 * which fixes their sign. Degree rotations convert and go through the radian forms, and Rotate
 * chains three of them, while RandomInsideCone draws from the shared generator and turns by
 * quaternions.
 */
#include "pimzu/Extensions/Vector3Extensions.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "pimzu/Extensions/Vector2Extensions.h"

namespace Vector3Extensions {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float Deg2Rad = 0.017453292f;

// Halves go to the even neighbour; computed in double from the float sum.
float RoundHalfEven(float sum) {
  const double x = sum;
  double whole = 0;
  const double fraction = std::modf(x, &whole);
  // whole is cut towards zero, so an exact half chooses between it and the next number away from
  // zero: 2.5 gives 2, 3.5 gives 4 and -3.5 gives -4.
  const bool even = std::fmod(whole, 2.0) == 0.0;
  if (x >= 0) {
    if (fraction == 0.5) return static_cast<float>(even ? whole : whole + 1);
    // The sum needs double: in float, 0.49999997 + 0.5 rounds up to 1 and the result would be 1
    // instead of 0.
    return static_cast<float>(std::floor(x + 0.5));
  }
  if (fraction == -0.5) return static_cast<float>(even ? whole : whole - 1);
  return static_cast<float>(std::ceil(x - 0.5));
}

float Squared(float d) { return d * d; }

}  // namespace

Vector3 Mul(Vector3 v1, Vector3 v2) { return {v1.x * v2.x, v1.y * v2.y, v1.z * v2.z}; }
Vector3 Div(Vector3 v1, Vector3 v2) { return {v1.x / v2.x, v1.y / v2.y, v1.z / v2.z}; }

Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
Vector2 ToVector2XZ(Vector3 v) { return {v.x, v.z}; }

float MagnitudeNotSqrt(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vector3 Center(Vector3 v1, Vector3 v2) {
  // Halving the difference instead of the sum keeps two huge components of the same sign from
  // overflowing.
  return {v1.x + (v2.x - v1.x) * 0.5f, v1.y + (v2.y - v1.y) * 0.5f, v1.z + (v2.z - v1.z) * 0.5f};
}

Vector3 FixIfNaN(Vector3 v) {
  if (std::isnan(v.x)) v.x = 0;
  if (std::isnan(v.y)) v.y = 0;
  if (std::isnan(v.z)) v.z = 0;
  return v;
}

Vector3 Min(Vector3 v1, Vector3 v2) { return MagnitudeNotSqrt(v1) < MagnitudeNotSqrt(v2) ? v1 : v2; }
Vector3 Max(Vector3 v1, Vector3 v2) { return MagnitudeNotSqrt(v1) > MagnitudeNotSqrt(v2) ? v1 : v2; }

Vector3 Round(Vector3 v1, Vector3 v2) {
  return {RoundHalfEven(v1.x + v2.x), RoundHalfEven(v1.y + v2.y), RoundHalfEven(v1.z + v2.z)};
}

bool NearCheckX(Vector3 v1, Vector3 v2, float max) { return Squared(v1.x - v2.x) <= max * max; }
bool NearCheckY(Vector3 v1, Vector3 v2, float max) { return Squared(v1.y - v2.y) <= max * max; }
bool NearCheckZ(Vector3 v1, Vector3 v2, float max) { return Squared(v1.z - v2.z) <= max * max; }

bool NearCheck(Vector3 v1, Vector3 v2, float max) { return MagnitudeNotSqrt(v1 - v2) <= max * max; }

bool NearCheck(Vector3 v1, Vector3 v2, float min, float max) {
  const float d2 = MagnitudeNotSqrt(v1 - v2);
  // Squaring drops the sign of both bounds. For (0, 0, 0) and (3, 4, 0) d2 is 25, so bounds 5 and
  // 6 accept it (25 <= 25 <= 36).
  return min * min <= d2 && d2 <= max * max;
}

float ForwardToTargetPositionXZAngle(Vector3 position, Vector3 forward, Vector3 targetPosition) {
  return ForwardToTargetPositionXZAngle(position, Vector2{forward.x, forward.z}, targetPosition);
}

float ForwardToTargetPositionXZAngle(Vector3 position, Vector2 forward, Vector3 targetPosition) {
  return Vector2Extensions::TargetAngle(forward, {targetPosition.x - position.x, targetPosition.z - position.z});
}

float ForwardToVectorXZAngle(Vector3 forward, Vector3 vector) {
  return Vector2Extensions::TargetAngle({forward.x, forward.z}, {vector.x, vector.z});
}

float ForwardToVectorXZAngle(Vector2 forward, Vector3 vector) {
  return Vector2Extensions::TargetAngle(forward, {vector.x, vector.z});
}

Vector3 RotateXRad(Vector3 v, float angle) {
  const float c = Mathf::Cos(angle);
  const float s = Mathf::Sin(angle);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vector3 RotateYRad(Vector3 v, float angle) {
  const float c = Mathf::Cos(angle);
  const float s = Mathf::Sin(angle);
  // The sine signs are swapped compared with the X and Z turns, so a positive angle carries +Z
  // towards +X: (0, 0, 1) by 90 degrees gives (1, 0, 0).
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Vector3 RotateZRad(Vector3 v, float angle) {
  const float c = Mathf::Cos(angle);
  const float s = Mathf::Sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 RotateXDeg(Vector3 v, float angle) { return RotateXRad(v, angle * Deg2Rad); }
Vector3 RotateYDeg(Vector3 v, float angle) { return RotateYRad(v, angle * Deg2Rad); }
Vector3 RotateZDeg(Vector3 v, float angle) { return RotateZRad(v, angle * Deg2Rad); }

Vector3 Rotate(Vector3 v, Vector3 eulerAngles) {
  // The innermost call runs first, and the order matters: (1, 0, 0) with angles (90, 0, 90) goes
  // to (0, 1, 0) about Z and then to (0, 0, 1) about X, while X first would end at (0, 1, 0).
  return RotateYDeg(RotateXDeg(RotateZDeg(v, eulerAngles.z), eulerAngles.x), eulerAngles.y);
}

Vector3 RandomInsideCone(Vector3 v, Vector3 up, Vector3 forward, float conicAngle) {
  const float spin = engine::Random::Range(0.0f, 360.0f);
  const engine::Quaternion q1 = engine::Quaternion::AngleAxis(spin, forward);
  const float tilt = engine::Random::Range(0.0f, conicAngle);
  const engine::Quaternion q2 = engine::Quaternion::AngleAxis(tilt, up);
  // The right factor acts first, so v is tilted away and then swung around forward. The result
  // stays within conicAngle of forward when v points along it.
  return (q1 * q2) * v;
}

Vector3 RandomInsideCone(Vector3 v, const engine::Transform& t, float conicAngle) {
  return RandomInsideCone(v, t.up(), t.forward(), conicAngle);
}

}  // namespace Vector3Extensions
