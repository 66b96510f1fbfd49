/*
 * Checks the shared smooth curves at known points, and the largest and smallest key values of
 * curves built by CurveOf, including curves without keys.
 */
#include "pimzu/Extensions/AnimationCurveExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Puts the values at times 0, 1, 2 and so on; t++ hands out the old time before it moves on.
AnimationCurve CurveOf(std::initializer_list<float> values) {
  AnimationCurve curve;
  std::vector<Keyframe> keys;
  float t = 0;
  for (float v : values) {
    Keyframe k;
    k.time = t++;
    k.value = v;
    keys.push_back(k);
  }
  curve.set_keys(keys);
  return curve;
}

TEST(AnimationCurveExtensionsTest, SmoothCurves) {
  const AnimationCurve& up = AnimationCurveExtensions::Smooth01();
  EXPECT_NEAR(up.Evaluate(0.5f), 0.5f, 1e-6f);
  // The curve follows 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(up.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(up.Evaluate(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(up.Evaluate(1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(AnimationCurveExtensions::Smooth10().Evaluate(0.25f), 0.84375f, 1e-6f);
  EXPECT_EQ(&up, &AnimationCurveExtensions::Smooth01());  // shared
}

TEST(AnimationCurveExtensionsTest, Extremes) {
  // The maximum never falls below 0, even when all keys are negative.
  EXPECT_EQ(AnimationCurveExtensions::GetMax(CurveOf({-2, -1})), 0.0f);
  EXPECT_EQ(AnimationCurveExtensions::GetMin(CurveOf({3, 5})), 3.0f);
  EXPECT_EQ(AnimationCurveExtensions::GetMax(CurveOf({1, 7, 2})), 7.0f);
  EXPECT_EQ(AnimationCurveExtensions::GetMax(AnimationCurve{}), 0.0f);
  EXPECT_EQ(AnimationCurveExtensions::GetMin(AnimationCurve{}), std::numeric_limits<float>::max());
}

}  // namespace
