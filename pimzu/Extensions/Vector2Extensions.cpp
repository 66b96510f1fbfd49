/*
 * Multiplies, compares, measures and turns 2D vectors held as plain copies. Both angle queries end
 * in TargetAngle and the four rotations end in RotateRad, so a sign or unit changed in either
 * spreads to its callers. The random forms also advance the engine's shared generator.
 */
#include "pimzu/Extensions/Vector2Extensions.h"

#include "engine/math/Random.h"
#include "engine/math/Mathf.h"

namespace Vector2Extensions {

using engine::Mathf;
using engine::Vector2;

namespace {
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
}  // namespace

Vector2 Mul(Vector2 v1, Vector2 v2) { return {v1.x * v2.x, v1.y * v2.y}; }
Vector2 Div(Vector2 v1, Vector2 v2) { return {v1.x / v2.x, v1.y / v2.y}; }

engine::Vector3 ToVector3XZ(Vector2 v) { return {v.x, 0.0f, v.y}; }
float MagnitudeNotSqrt(Vector2 v) { return v.x * v.x + v.y * v.y; }
float Dot(Vector2 v1, Vector2 v2) { return v1.x * v2.x + v1.y * v2.y; }
float Cross(Vector2 v1, Vector2 v2) { return v1.x * v2.y - v1.y * v2.x; }

bool NearCheck(Vector2 v1, Vector2 v2, float max) {
  const float dx = v1.x - v2.x;
  const float dy = v1.y - v2.y;
  return dx * dx + dy * dy <= max * max;
}

float TargetAngle(Vector2 vector, Vector2 targetVector) {
  const Vector2 v = vector.normalized();
  const Vector2 t = targetVector.normalized();
  // The first argument is the cross product of target and vector, in that order, which makes
  // clockwise positive. From (0, 1) to (1, 0) it is 1 · 1 − 0 · 0 = 1 with a dot product of 0, so
  // the result is 90.
  return Mathf::Atan2(t.x * v.y - t.y * v.x, t.x * v.x + t.y * v.y) * Rad2Deg;
}

float ForwardToTargetPositionAngle(Vector2 position, Vector2 forward, Vector2 targetPosition) {
  return TargetAngle(forward, {targetPosition.x - position.x, targetPosition.y - position.y});
}

Vector2 RotateRad(Vector2 v, float angle) {
  const float c = Mathf::Cos(angle);
  const float s = Mathf::Sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 RotateDeg(Vector2 v, float angle) { return RotateRad(v, angle * Deg2Rad); }

Vector2 RandomRotateRad(Vector2 v, float randomAngle) {
  return RotateRad(v, engine::Random::Range(-randomAngle, randomAngle));
}

Vector2 RandomRotateDeg(Vector2 v, float randomAngle) { return RandomRotateRad(v, randomAngle * Deg2Rad); }

}  // namespace Vector2Extensions
