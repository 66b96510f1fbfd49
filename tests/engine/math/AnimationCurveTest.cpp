#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/math/AnimationCurve.h"

using namespace engine;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, EaseInOutFollowsSmoothStep) {
  const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.Evaluate(0.25f), 0.15625f);
  EXPECT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(c.Evaluate(2.0f), 1.0f);
  const AnimationCurve down = AnimationCurve::EaseInOut(0, 1, 1, 0);
  EXPECT_EQ(down.Evaluate(0.25f), 0.84375f);
  EXPECT_EQ(AnimationCurve::EaseInOut(2, 5, 2, 9).length(), 1);
}

TEST(AnimationCurve, HermiteTangentsScaleWithTheKeyGap) {
  // Keys 2 apart: the tangents (slopes per unit time) are multiplied by the gap.
  const AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(2, 4, 0, 0)};
  EXPECT_EQ(c.Evaluate(1.0f), 2.5f);     // 0.125 * (2 * 2) + 0.5 * 4
  EXPECT_EQ(c.Evaluate(0.5f), 1.1875f);  // 0.140625 * 4 + 0.15625 * 4
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.0f);
  const AnimationCurve flat = AnimationCurve::Constant(1, 3, 7);
  EXPECT_EQ(flat.Evaluate(2), 7.0f);
  EXPECT_EQ(flat.Evaluate(0), 7.0f);
}

TEST(AnimationCurve, InfiniteTangentIsAStep) {
  const AnimationCurve out{Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0), Keyframe(2, 9, 0, 0)};
  EXPECT_EQ(out.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(out.Evaluate(0.999f), 1.0f);
  EXPECT_EQ(out.Evaluate(1.0f), 5.0f);
  EXPECT_GT(out.Evaluate(1.5f), 5.0f);
  const AnimationCurve in{Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)};
  EXPECT_EQ(in.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, WeightedKeys) {
  // Default weights (1/3) reproduce the Hermite segment.
  const Keyframe a(0, 0, 0, 2, 0, 1.0f / 3.0f), b(2, 4, 0, 0, 1.0f / 3.0f, 0);
  const AnimationCurve weighted{a, b};
  EXPECT_NEAR(weighted.Evaluate(0.5f), 1.1875f, 1e-5f);
  EXPECT_NEAR(weighted.Evaluate(1.0f), 2.5f, 1e-5f);
  // Zero weights put the control points on the keys: a straight line whatever the tangents.
  const AnimationCurve straight{Keyframe(0, 0, 0, 50, 0, 0), Keyframe(2, 4, -50, 0, 0, 0)};
  EXPECT_NEAR(straight.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(straight.Evaluate(1.0f), 2.0f, 1e-5f);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  const AnimationCurve one{Keyframe(1, 4)};
  EXPECT_EQ(one.Evaluate(-5), 4.0f);
  EXPECT_EQ(one.Evaluate(5), 4.0f);
  EXPECT_TRUE(std::isnan(one.Evaluate(std::nanf(""))));
}

TEST(AnimationCurve, KeyEditing) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(2, 4), 1);
  EXPECT_EQ(c.AddKey(Keyframe(2, 9)), -1);  // time taken
  EXPECT_EQ(c.AddKey(std::nanf(""), 1), -1);
  EXPECT_EQ(c.AddKey(1, 1), 1);  // sorted insert
  // The (time, value) form smooths the new key: the mean of the slopes 1 and 3.
  EXPECT_EQ(c[1].inTangent, 2.0f);
  EXPECT_EQ(c[1].outTangent, 2.0f);
  EXPECT_EQ(c.length(), 3);

  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 7)), 2);  // to a free time: re-sorted
  EXPECT_EQ(c[0].time, 1.0f);
  EXPECT_EQ(c[2].value, 7.0f);
  EXPECT_EQ(c.MoveKey(2, Keyframe(1, 8)), 2);  // onto a taken time: keeps its old time
  EXPECT_EQ(c[2].time, 3.0f);
  EXPECT_EQ(c[2].value, 8.0f);

  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c[0].time, 2.0f);
  EXPECT_THROW(c.RemoveKey(2), ArgumentOutOfRangeException);
  EXPECT_THROW(c.MoveKey(-1, Keyframe()), ArgumentOutOfRangeException);
  EXPECT_THROW(c[5], ArgumentOutOfRangeException);
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, KeysAreSortedAndChecked) {
  const AnimationCurve c{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
  EXPECT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c[2].time, 2.0f);
  EXPECT_THROW(AnimationCurve({Keyframe(std::nanf(""), 1)}), ArgumentException);
  // Duplicate times from a key list: evaluation still finds a proper segment.
  const AnimationCurve dup{Keyframe(0, 0), Keyframe(1, 5), Keyframe(1, 10), Keyframe(2, 10)};
  EXPECT_EQ(dup.Evaluate(1.0f), 10.0f);
  EXPECT_EQ(dup.Evaluate(1.5f), 10.0f);
}
