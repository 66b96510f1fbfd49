#pragma once
// Ready-made smooth curves and the extreme key values of a curve.
#include "engine/math/AnimationCurve.h"

namespace AnimationCurveExtensions {

// Ease-in-out from (0, 0) to (1, 1), and from (0, 1) to (1, 0); shared, built on first use.
// Callers evaluate them and leave their keys alone.
const engine::AnimationCurve& Smooth01();
const engine::AnimationCurve& Smooth10();

// The largest key value, starting from 0 (so never below 0).
float GetMax(const engine::AnimationCurve& curve);
// The smallest key value, starting from the largest finite float.
float GetMin(const engine::AnimationCurve& curve);

}  // namespace AnimationCurveExtensions
