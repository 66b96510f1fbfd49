/*
 * Supplies two opposite easing curves, each a function-local static built once and handed out by
 * reference, and scans a curve's keys for extremes.
 */
#include "pimzu/Extensions/AnimationCurveExtensions.h"

#include <limits>

namespace AnimationCurveExtensions {

const engine::AnimationCurve& Smooth01() {
  static const engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  return curve;
}

const engine::AnimationCurve& Smooth10() {
  static const engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
  return curve;
}

// Compares key values and does not evaluate the curve between keys: values -2 and -1 give 0.
float GetMax(const engine::AnimationCurve& curve) {
  float result = 0.0f;
  for (const engine::Keyframe& key : curve.keys())
    if (key.value > result) result = key.value;
  return result;
}

// Without keys the loop is skipped and the starting value comes back.
float GetMin(const engine::AnimationCurve& curve) {
  float result = std::numeric_limits<float>::max();
  for (const engine::Keyframe& key : curve.keys())
    if (key.value < result) result = key.value;
  return result;
}

}  // namespace AnimationCurveExtensions
