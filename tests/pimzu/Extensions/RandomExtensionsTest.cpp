/*
 * Checks that random helpers repeat for equal seeds, stay within their bounds and use one draw per
 * call, and that bools turn into the expected numbers.
 */
#include "pimzu/Extensions/RandomExtensions.h"

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/math/Random.h"
#include "pimzu/Extensions/BoolExtensions.h"

namespace {

TEST(RandomExtensionsTest, SameSeedSameSequence) {
  engine::SysRandom a(99), b(99);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(RandomExtensions::NextFloat(a), RandomExtensions::NextFloat(b));
}

TEST(RandomExtensionsTest, Ranges) {
  engine::SysRandom r(5);
  for (int n = 0; n < 200; ++n) {
    // The upper bound of the integer form is exclusive, so 2 to 3 can give only 2.
    EXPECT_EQ(RandomExtensions::Range(r, 2, 3), 2);
    const float f = RandomExtensions::Range(r, -2.0f, 3.0f);
    EXPECT_GE(f, -2.0f);
    // The float forms may reach their upper bound, so the checks allow equality.
    EXPECT_LE(f, 3.0f);
    const float u = RandomExtensions::NextFloat(r);
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
  }
  // Equal bounds return that bound; only reversed ones throw.
  EXPECT_EQ(RandomExtensions::Range(r, 4, 4), 4);
  EXPECT_THROW(RandomExtensions::Range(r, 5, 4), engine::ArgumentException);
}

// One draw per call: interleaving the forms keeps the generator in step with a twin.
TEST(RandomExtensionsTest, OneDrawPerCall) {
  engine::SysRandom a(3), b(3);
  RandomExtensions::Range(a, 0.0f, 10.0f);
  RandomExtensions::Range(a, 0, 100);
  // The twin makes two plain draws for the two Range calls; had either used more or fewer, the
  // next values would differ.
  b.NextDouble();
  b.NextDouble();
  EXPECT_EQ(RandomExtensions::NextFloat(a), RandomExtensions::NextFloat(b));
}

TEST(BoolExtensionsTest, Numbers) {
  EXPECT_EQ(BoolExtensions::ToInt(true), 1);
  EXPECT_EQ(BoolExtensions::ToInt(false), 0);
  EXPECT_EQ(BoolExtensions::ToIntPlusMinus(true), 1);
  EXPECT_EQ(BoolExtensions::ToIntPlusMinus(false), -1);
}

}  // namespace
