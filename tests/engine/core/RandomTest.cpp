/*
 * Checks two generators by pinning sequences and by drawing many values against their bounds.
 * Random is used through static calls over one shared state, so its tests begin with InitState to
 * be repeatable. SysRandom keeps its state in each instance, which lets two generators be compared
 * side by side.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/math/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using namespace engine;

TEST(Random, SeedAndStateReproduceSequences) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::value());
  Random::InitState(42);
  // Taken before any draw, so restoring it after five draws replays the sequence from first[0].
  const Random::State saved = Random::state();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);
  Random::set_state(saved);
  EXPECT_EQ(Random::value(), first[0]);
  Random::InitState(43);
  EXPECT_NE(Random::value(), first[0]);
  // A default-constructed state is refused instead of being installed.
  EXPECT_THROW(Random::set_state(Random::State{}), ArgumentException);
}

TEST(Random, IntRangeBounds) {
  Random::InitState(1);
  std::set<int> seen, reversed;
  for (int i = 0; i < 10000; ++i) {
    const int v = Random::Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    seen.insert(v);
    // The first bound is included and the second excluded in either direction, so this gives 1 to
    // 10 while Range(0, 10) gives 0 to 9.
    const int r = Random::Range(10, 0);  // (0, 10]
    ASSERT_GT(r, 0);
    ASSERT_LE(r, 10);
    reversed.insert(r);
    ASSERT_EQ(Random::Range(-3, -2), -3);
    // The width of this range does not fit in an int, so computing it as max - min in int would
    // overflow.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(wide, std::numeric_limits<int>::max());
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(reversed.size(), 10u);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, FloatRangeAndValueIncludeBothEnds) {
  Random::InitState(2);
  // Each starts at the opposite end, so the draws pull them apart towards the real extremes.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
    const float back = Random::Range(3.0f, -2.0f);
    ASSERT_GE(back, -2.0f);
    ASSERT_LE(back, 3.0f);
  }
  // About 20 of 20000 even draws fall in the lowest thousandth, so missing it altogether is very
  // unlikely.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  // Equal bounds must come back exactly, with no rounding from scaling.
  EXPECT_EQ(Random::Range(0.1f, 0.1f), 0.1f);
}

TEST(Random, GeometricDraws) {
  Random::InitState(3);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-5f);
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-5f);
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // Uniform rotations spread forward evenly: its mean is near zero.
  Vector3 sum;
  for (int i = 0; i < 20000; ++i) sum += Random::rotation() * Vector3::forward;
  // The mean of n independent unit vectors has a length near 1/sqrt(n), about 0.007 here, so 0.03
  // leaves ample room.
  EXPECT_LT((sum / 20000.0f).magnitude(), 0.03f);
  // Each range is closed to one value, hue 0 with full saturation and value, which is red; alpha
  // defaults to 1.
  const Color c = Random::ColorHSV(0, 0, 1, 1, 1, 1);
  EXPECT_TRUE(c == Color::red);
  EXPECT_EQ(c.a, 1.0f);
}

TEST(SysRandom, SeededSequencesAreFixedAndTheSeedsSignIsDropped) {
  SysRandom r(0);
  EXPECT_EQ(r.Next(), 1559595546);
  EXPECT_EQ(r.Next(), 1755192844);
  EXPECT_EQ(r.Next(), 1649316166);
  // The seed's sign is dropped, and the most negative seed is accepted.
  SysRandom a(-12345), b(12345);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
  SysRandom lowest(std::numeric_limits<int>::min()), highest(std::numeric_limits<int>::max());
  // The magnitude of the lowest int does not fit in an int, so that seed shares the sequence of
  // the highest.
  EXPECT_EQ(lowest.Next(), highest.Next());
}

TEST(SysRandom, RangesAndErrors) {
  SysRandom r(7);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_LT(r.Next(3), 3);
    const int v = r.Next(-5, 5);
    ASSERT_GE(v, -5);
    ASSERT_LT(v, 5);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    ASSERT_LT(r.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
  }
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(2, 3), 2);
  // Equal bounds are accepted and returned, whereas a minimum above the maximum throws.
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(r.Next(5, 4), ArgumentOutOfRangeException);
  std::array<std::uint8_t, 64> bytes{};
  r.NextBytes(bytes);
  // 64 even random bytes hold about 57 distinct values, so 20 is a loose floor.
  EXPECT_GT(std::set<std::uint8_t>(bytes.begin(), bytes.end()).size(), 20u);
}

TEST(SysRandom, UnseededGeneratorsDiffer) {
  SysRandom a, b;
  bool differ = false;
  for (int i = 0; i < 4; ++i) differ |= a.Next() != b.Next();
  EXPECT_TRUE(differ);
}
