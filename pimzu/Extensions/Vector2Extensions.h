#pragma once
// Pure functions over 2D vectors: component setters, products, conversions, angles and
// rotations. Vectors are taken by value; nothing is changed in place.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Vector2Extensions {

inline engine::Vector2 SetX(engine::Vector2 v, float f) { v.x = f; return v; }
inline engine::Vector2 SetY(engine::Vector2 v, float f) { v.y = f; return v; }
inline engine::Vector2 Set(engine::Vector2, float f) { return {f, f}; }
inline engine::Vector2 AddX(engine::Vector2 v, float f) { v.x += f; return v; }
inline engine::Vector2 AddY(engine::Vector2 v, float f) { v.y += f; return v; }
inline engine::Vector2 Add(engine::Vector2 v, float f) { return {v.x + f, v.y + f}; }
inline engine::Vector2 MulX(engine::Vector2 v, float f) { v.x *= f; return v; }
inline engine::Vector2 MulY(engine::Vector2 v, float f) { v.y *= f; return v; }
inline engine::Vector2 Mul(engine::Vector2 v, float f) { return {v.x * f, v.y * f}; }

// Component-wise product and quotient (a zero component of v2 gives an infinity or NaN there).
engine::Vector2 Mul(engine::Vector2 v1, engine::Vector2 v2);
engine::Vector2 Div(engine::Vector2 v1, engine::Vector2 v2);

// (x, 0, y).
engine::Vector3 ToVector3XZ(engine::Vector2 v);
// The squared length x² + y².
float MagnitudeNotSqrt(engine::Vector2 v);
float Dot(engine::Vector2 v1, engine::Vector2 v2);
// v1.x·v2.y − v1.y·v2.x.
float Cross(engine::Vector2 v1, engine::Vector2 v2);
// Squared distance ≤ max².
bool NearCheck(engine::Vector2 v1, engine::Vector2 v2, float max);

// Signed angle in degrees in [−180, 180] from vector to targetVector, positive clockwise (x to
// the right, y up); 0 when either is not longer than 1e-05.
float TargetAngle(engine::Vector2 vector, engine::Vector2 targetVector);
// TargetAngle(forward, targetPosition − position).
float ForwardToTargetPositionAngle(engine::Vector2 position, engine::Vector2 forward, engine::Vector2 targetPosition);

// Turns counter-clockwise by angle (32-bit sine and cosine; degrees are first multiplied by
// 0.017453292).
engine::Vector2 RotateDeg(engine::Vector2 v, float angle);
engine::Vector2 RotateRad(engine::Vector2 v, float angle);
// Turns by a random angle in [−randomAngle, randomAngle] from the engine's shared generator.
engine::Vector2 RandomRotateDeg(engine::Vector2 v, float randomAngle);
engine::Vector2 RandomRotateRad(engine::Vector2 v, float randomAngle);

}  // namespace Vector2Extensions
