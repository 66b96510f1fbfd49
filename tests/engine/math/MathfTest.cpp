/*
 * Checks the scalar maths helpers at the points where implementations tend to differ: ties in
 * rounding, NaN and infinity, integer overflow, angle wrap-around and damping that must not
 * overshoot. Overload result types are checked at compile time, the rest at run time. Exact
 * equality is used where the float result itself is part of the contract, and tolerances where a
 * curve or an iteration only approaches its value. The damping tests feed position and velocity
 * from one call into the next, and one test temporarily replaces the global delta-time hook.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/math/Mathf.h"

using namespace engine;

// A float mixed with an int literal takes the float form; ints stay int.
static_assert(std::is_same_v<decltype(Mathf::Min(1.5f, 0)), float>);
static_assert(std::is_same_v<decltype(Mathf::Clamp(1.5f, 0, 1)), float>);
// Going through float would lose large integers: 16777217 has no exact float form.
static_assert(std::is_same_v<decltype(Mathf::Max(1, 2)), int>);

namespace {
// NaN compares unequal to itself, so results expected to be NaN are tested with std::isnan and not
// EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(Mathf, Constants) {
  EXPECT_EQ(Mathf::PI, 3.1415927f);
  EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
  EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
  // This is the smallest positive subnormal float, not the gap between 1 and the next float that
  // std::numeric_limits calls epsilon.
  EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
  EXPECT_EQ(Mathf::NegativeInfinity, -kInf);
}

TEST(Mathf, RoundHalfToEven) {
  struct Case {
    float in, out;
  };
  // Ties go to the even neighbour on both sides of zero. At 8388609 floats are 1 apart, so adding
  // 0.5 first would itself round up to 8388610. A result of -0 also passes, because it compares
  // equal to 0.
  const Case cases[] = {{0.5f, 0.0f},
                        {1.5f, 2.0f},
                        {2.5f, 2.0f},
                        {3.5f, 4.0f},
                        {-0.5f, 0.0f},
                        {-1.5f, -2.0f},
                        {-2.5f, -2.0f},
                        {2.4f, 2.0f},
                        {-2.6f, -3.0f},
                        {0.49999997f, 0.0f} /* floor(x + 0.5f) in float gives 1 */,
                        {8388609.0f, 8388609.0f},
                        {-kInf, -kInf}};
  for (const Case& c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
}

TEST(Mathf, ToIntConversionsSaturate) {
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
  // A plain cast of an out-of-range float or NaN to int is undefined in C++, so the conversion has
  // to saturate, and it maps NaN to 0.
  EXPECT_EQ(Mathf::RoundToInt(1e10f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(-kInf), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
  EXPECT_EQ(Mathf::CeilToInt(kNaN), 0);
}

TEST(Mathf, ClampMinMaxAndSignNaNAndEdgeCases) {
  EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));
  EXPECT_TRUE(std::isnan(Mathf::Clamp(kNaN, 0.0f, 1.0f)));
  EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  // The result with NaN depends on argument order, as with a < b ? a : b: the comparison is false,
  // so the second argument is returned.
  EXPECT_EQ(Mathf::Min(kNaN, 1.0f), 1.0f);
  EXPECT_TRUE(std::isnan(Mathf::Min(1.0f, kNaN)));
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 5.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 5}), 7);
  // The element type is spelled out because empty braces give the compiler nothing to deduce it
  // from; an empty list yields 0.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  // Both zeros count as positive, and NaN falls to -1, which matches a single test for f >= 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(kNaN), -1.0f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  // The smallest int has no positive counterpart, so negating it cannot give a valid result.
  EXPECT_THROW(Mathf::Abs(std::numeric_limits<int>::min()), OverflowException);
}

TEST(Mathf, LogAndDoubleRounding) {
  EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
  // Dividing logarithms would give infinity for base 1 and -0 for base 0, so these bases need
  // their own check. A value of 1 with base 0 is exempt and gives 0.
  EXPECT_TRUE(std::isnan(Mathf::Log(2.0f, 1.0f)));
  EXPECT_TRUE(std::isnan(Mathf::Log(2.0f, 0.0f)));
  EXPECT_EQ(Mathf::Log(1.0f, 0.0f), 0.0f);
  EXPECT_TRUE(std::isnan(Mathf::Log(kNaN, 2.0f)));
  // sin of the float nearest pi, evaluated in double and rounded once.
  EXPECT_EQ(Mathf::Sin(Mathf::PI), -8.742278e-08f);
  EXPECT_EQ(Mathf::Pow(2.0f, 0.5f), 1.4142135f);
}

TEST(Mathf, RepeatPingPongAndAngles) {
  EXPECT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  // Wrapping uses the floor, not the remainder's sign: -10 / 360 floors to -1, and -10 + 360 =
  // 350.
  EXPECT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
  // A tiny negative value rounds up to the length itself, and must not exceed it.
  const float r = Mathf::Repeat(-1e-8f, 360.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LE(r, 360.0f);
  // With length 2 the full cycle is 4: 3 is one unit into the way back, and 5 is one unit into the
  // next way up, so both give 1.
  EXPECT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);

  struct Case {
    float from, to, delta;
  };
  // Results lie above -180 and up to 180 inclusive, so a half turn is reported as +180 even for a
  // target of -180, while 181 becomes -179.
  const Case cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},  {0, -180, 180},
                        {0, 540, 180},  {1080, 90, 90}, {-90, 90, 180}, {0, 181, -179}};
  for (const Case& c : cases) EXPECT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;

  // The result is start plus part of the shortest delta, 350 + 20 * 0.5, and is not wrapped back
  // to 0.
  EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t clamped
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // The remaining 20 degrees fit in a step of 30, so the target is returned as passed in, 10 and
  // not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, InterpolationHelpers) {
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  // Equal ends leave a zero range; the answer is 0 instead of a division by zero.
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
  // 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125.
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
  // Near 1 the tolerance scales with the operands, while near 0 it shrinks to a few multiples of
  // Epsilon, so even 1e-40 counts as different.
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
  struct Case {
    float target, smoothTime, dt;
  };
  // Small and huge steps, both directions.
  const Case cases[] = {{10.0f, 0.3f, 1.0f / 60.0f}, {10.0f, 0.1f, 1.0f}, {-5.0f, 0.05f, 0.5f}, {3.0f, 0.0f, 0.02f}};
  for (const Case& c : cases) {
    float current = 0.0f, velocity = 0.0f;
    // Multiplying by the direction lets one pair of inequalities serve both signs: from 0 to -1
    // towards -5 gives (-1) * (-1) = 1, which counts as progress.
    const float dir = c.target > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < 2000; ++i) {
      const float next = Mathf::SmoothDamp(current, c.target, velocity, c.smoothTime, Mathf::Infinity, c.dt);
      // ASSERT leaves the test at the first bad step, which avoids a flood of follow-on failures
      // from the loop.
      ASSERT_GE((next - current) * dir, 0.0f) << "moved away at step " << i;
      ASSERT_LE((next - c.target) * dir, 0.0f) << "overshot at step " << i;
      current = next;
    }
    EXPECT_NEAR(current, c.target, 1e-4f);
  }
  // A step that would pass the target (fast start) stops exactly on it, at rest.
  float current = 0.0f, velocity = 1000.0f;
  EXPECT_EQ(Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampSpeedLimitAndZeroDelta) {
  float current = 0.0f, velocity = 0.0f;
  // Sixty steps of 1/60 second at a maximum speed of 1 cover at most about one unit, although the
  // target is 100 away.
  for (int i = 0; i < 60; ++i) current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.1f, 1.0f, 1.0f / 60.0f);
  EXPECT_GT(current, 0.5f);
  EXPECT_LT(current, 1.05f);  // about one second at 1 unit per second

  // At the target with a zero delta: the velocity is 0, not 0 / 0.
  velocity = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampAngleTurnsThroughZero) {
  float current = 350.0f, velocity = 0.0f;
  float previous = current;
  for (int i = 0; i < 600; ++i) {
    // The short way from 350 to 10 runs up to 370. The returned angle stays continuous past 360,
    // which is what makes the monotonic check below possible.
    current = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_GE(current, previous);  // never turns back the long way
    ASSERT_LE(current, 370.0f);
    previous = current;
  }
  EXPECT_NEAR(current, 370.0f, 1e-3f);
}

TEST(Mathf, SmoothDampWithoutDeltaReadsTheHook) {
  // The hook is global, so it is put back before the expectations run. The final check depends on
  // that, as it calls the restored default and expects it to throw.
  const auto saved = Mathf::DefaultDeltaTime;
  Mathf::DefaultDeltaTime = [] { return 0.25f; };
  // Separate velocities are needed because the call writes to its argument; sharing one would
  // start the second call from a different state.
  float v1 = 0.0f, v2 = 0.0f;
  const float a = Mathf::SmoothDamp(0.0f, 10.0f, v1, 0.5f);
  const float b = Mathf::SmoothDamp(0.0f, 10.0f, v2, 0.5f, Mathf::Infinity, 0.25f);
  Mathf::DefaultDeltaTime = saved;
  EXPECT_EQ(a, b);
  EXPECT_EQ(v1, v2);
  EXPECT_THROW(Mathf::DefaultDeltaTime(), InvalidOperationException) << "no world runs, so there is no frame time";
}

TEST(Mathf, PowersOfTwo) {
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1 << 30));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
  // The smallest int has exactly one bit set, so a bit test alone would accept it; the sign has to
  // be checked too.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(std::numeric_limits<int>::min()));

  struct Case {
    int in, next, closest;
  };
  // 139 is 11 above 128 and 117 below 256, so the closest is 128; 6 is 2 away from both 4 and 8.
  // Zero is raised to 1.
  const Case cases[] = {{0, 1, 1}, {1, 1, 1},       {5, 8, 4},       {6, 8, 8} /* tie goes up */,
                        {7, 8, 8}, {139, 256, 128}, {256, 256, 256}, {1 << 30, 1 << 30, 1 << 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
  }
  // The next power would be 2^31, which does not fit an int. The closest-power function stays at
  // 2^30 for the largest int, although 2^31 would be nearer.
  EXPECT_THROW(Mathf::NextPowerOfTwo((1 << 30) + 1), OverflowException);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(std::numeric_limits<int>::max()), 1 << 30);
}

TEST(Mathf, GammaCurves) {
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-6f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(0.214041f), 0.5f, 1e-6f);
  EXPECT_EQ(Mathf::GammaToLinearSpace(0.0f), 0.0f);
  EXPECT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
  // Negative input is cut to 0, but there is no matching cut above 1.
  EXPECT_EQ(Mathf::LinearToGammaSpace(-1.0f), 0.0f);
  EXPECT_GT(Mathf::GammaToLinearSpace(2.0f), 1.0f);  // HDR values keep growing
}

TEST(Mathf, PerlinNoiseIsSmoothAndInRange) {
  // Gradient noise is zero at integer lattice points, and zero maps to the middle of the 0 to 1
  // range.
  EXPECT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      // The grid covers x from -10 to about 17.3, so negative cells and the crossing of zero are
      // included, and y from 1000 up to about 1018.5.
      const float x = i * 0.137f - 10.0f, y = j * 0.093f + 1000.0f;
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  }
  // A function stuck at 0.5 would pass the range and smoothness checks, so the samples must also
  // spread towards both ends.
  EXPECT_LT(lo, 0.25f);
  EXPECT_GT(hi, 0.75f);
  EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
  EXPECT_EQ(Mathf::PerlinNoise(kNaN, 1.0f), 0.5f);
}
