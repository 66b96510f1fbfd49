/*
 * Pins the sequence of seed 0 and checks that extreme seeds still give values from 0 up to, but
 * not including, INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/math/Random.h"

using engine::SysRandom;

TEST(SysRandom, SeededSequencesAreFixed) {
  SysRandom r(0);
  EXPECT_EQ(r.Next(), 1559595546);
  EXPECT_EQ(r.Next(), 1755192844);
  EXPECT_EQ(r.Next(), 1649316166);
}

TEST(SysRandom, ExtremeSeedsWrapInsteadOfOverflowing) {
  // Negating INT_MIN overflows int, so that seed cannot be handled like the others.
  for (int seed : {INT_MAX, INT_MIN, -INT_MAX, 161803398, 161803399, 2000000000}) {
    SysRandom r(seed);
    for (int i = 0; i < 200; ++i) {
      int v = r.Next();
      ASSERT_GE(v, 0) << seed;
      ASSERT_LT(v, INT_MAX) << seed;
    }
  }
  SysRandom unseeded;
  int v = unseeded.Next(10);
  EXPECT_GE(v, 0);
  EXPECT_LT(v, 10);
}
