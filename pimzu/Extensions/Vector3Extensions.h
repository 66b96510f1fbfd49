#pragma once
// Pure functions over 3D vectors: component setters, conversions, squared lengths and
// distance tests, rotations about the axes, horizontal-plane angles, rounding and random
// cone rotations. Vectors are taken by value; nothing is changed in place.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Vector3Extensions {

// Diagonals of length 1.2034 (not unit vectors): 0.8509035 on each of two axes.
inline constexpr engine::Vector3 upright{0.8509035f, 0.8509035f, 0.0f};
inline constexpr engine::Vector3 upleft{-0.8509035f, 0.8509035f, 0.0f};
inline constexpr engine::Vector3 downright{0.8509035f, -0.8509035f, 0.0f};
inline constexpr engine::Vector3 downleft{-0.8509035f, -0.8509035f, 0.0f};

inline engine::Vector3 SetX(engine::Vector3 v, float f) { v.x = f; return v; }
inline engine::Vector3 SetY(engine::Vector3 v, float f) { v.y = f; return v; }
inline engine::Vector3 SetZ(engine::Vector3 v, float f) { v.z = f; return v; }
inline engine::Vector3 AddX(engine::Vector3 v, float f) { v.x += f; return v; }
inline engine::Vector3 AddY(engine::Vector3 v, float f) { v.y += f; return v; }
inline engine::Vector3 AddZ(engine::Vector3 v, float f) { v.z += f; return v; }
inline engine::Vector3 MulX(engine::Vector3 v, float f) { v.x *= f; return v; }
inline engine::Vector3 MulY(engine::Vector3 v, float f) { v.y *= f; return v; }
inline engine::Vector3 MulZ(engine::Vector3 v, float f) { v.z *= f; return v; }

// Component-wise product and quotient (a zero component of v2 gives an infinity or NaN there).
engine::Vector3 Mul(engine::Vector3 v1, engine::Vector3 v2);
engine::Vector3 Div(engine::Vector3 v1, engine::Vector3 v2);

// (x, y) and (x, z).
engine::Vector2 ToVector2(engine::Vector3 v);
engine::Vector2 ToVector2XZ(engine::Vector3 v);

// The squared length x² + y² + z².
float MagnitudeNotSqrt(engine::Vector3 v);
// v1 + (v2 - v1) × 0.5.
engine::Vector3 Center(engine::Vector3 v1, engine::Vector3 v2);
// NaN components become 0; infinities stay.
engine::Vector3 FixIfNaN(engine::Vector3 v);
// By squared length: v1 when strictly shorter (Min) or longer (Max), else v2 (also for NaN).
engine::Vector3 Min(engine::Vector3 v1, engine::Vector3 v2);
engine::Vector3 Max(engine::Vector3 v1, engine::Vector3 v2);
// Each component of v1 + v2 rounded to a whole number, halves to the even neighbour.
engine::Vector3 Round(engine::Vector3 v1, engine::Vector3 v2);

// Squared distances against squared bounds, bounds included.
bool NearCheckX(engine::Vector3 v1, engine::Vector3 v2, float max);
bool NearCheckY(engine::Vector3 v1, engine::Vector3 v2, float max);
bool NearCheckZ(engine::Vector3 v1, engine::Vector3 v2, float max);
bool NearCheck(engine::Vector3 v1, engine::Vector3 v2, float max);
bool NearCheck(engine::Vector3 v1, engine::Vector3 v2, float min, float max);

// Signed angle in degrees in the horizontal plane from the forward direction to the target,
// positive when the target lies to the right (+X of a +Z forward).
float ForwardToTargetPositionXZAngle(engine::Vector3 position, engine::Vector3 forward, engine::Vector3 targetPosition);
// The same with a forward already given as (x, z).
float ForwardToTargetPositionXZAngle(engine::Vector3 position, engine::Vector2 forward, engine::Vector3 targetPosition);
float ForwardToVectorXZAngle(engine::Vector3 forward, engine::Vector3 vector);
float ForwardToVectorXZAngle(engine::Vector2 forward, engine::Vector3 vector);

// Turns about one axis (32-bit sine and cosine; degrees are first multiplied by 0.017453292).
engine::Vector3 RotateXDeg(engine::Vector3 v, float angle);
engine::Vector3 RotateYDeg(engine::Vector3 v, float angle);
engine::Vector3 RotateZDeg(engine::Vector3 v, float angle);
engine::Vector3 RotateXRad(engine::Vector3 v, float angle);
engine::Vector3 RotateYRad(engine::Vector3 v, float angle);
engine::Vector3 RotateZRad(engine::Vector3 v, float angle);
// About Z, then X, then Y, by the components of eulerAngles in degrees.
engine::Vector3 Rotate(engine::Vector3 v, engine::Vector3 eulerAngles);

// v turned about up by a random tilt in [0, conicAngle], then about forward by a random spin in
// [0, 360] (the spin is drawn first), from the engine's shared generator.
engine::Vector3 RandomInsideCone(engine::Vector3 v, engine::Vector3 up, engine::Vector3 forward, float conicAngle);
// The same with the up and forward directions of t.
engine::Vector3 RandomInsideCone(engine::Vector3 v, const engine::Transform& t, float conicAngle);

}  // namespace Vector3Extensions
