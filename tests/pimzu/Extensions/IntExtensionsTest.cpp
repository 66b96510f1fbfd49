/*
 * Checks integer helpers: parity, random signs, weighted choice, digit picking and several number
 * texts. Random results are tested by frequency with fixed seeds, and the rest by tables that
 * include the limits of the integer types. Choices with no possible winner return -1, while bad
 * weights throw.
 */
#include "pimzu/Extensions/IntExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/math/Random.h"

namespace {

using namespace IntExtensions;

TEST(IntExtensionsTest, Parity) {
  // In C++ -3 % 2 is -1, so an odd test that compares the remainder with 1 would miss negative
  // numbers.
  EXPECT_TRUE(IsOdd(-3));
  EXPECT_FALSE(IsEven(-3));
  EXPECT_FALSE(IsOdd(0));
  EXPECT_TRUE(IsEven(0));
  EXPECT_TRUE(IsOdd(INT_MIN + 1));
  EXPECT_TRUE(IsEven(INT_MIN));
}

TEST(IntExtensionsTest, RandomPlusMinusGivesBothSigns) {
  engine::Random::InitState(7);
  int plus = 0, minus = 0;
  // A fair sign gives about 200 of each with a standard deviation of 10, so the limit of 140 is
  // six deviations away.
  for (int n = 0; n < 400; ++n) (RandomPlusMinus() == 1 ? plus : minus)++;
  EXPECT_EQ(plus + minus, 400);
  EXPECT_GT(plus, 140);
  EXPECT_GT(minus, 140);
}

TEST(IntExtensionsTest, RandomChooseRatioFollowsTheWeights) {
  engine::SysRandom rand(12345);
  const std::array<int, 4> weights = {0, 3, 0, 1};
  std::array<int, 4> counts{};
  // at() throws on a result of -1 or one past the weights, so a bad index cannot go unnoticed.
  for (int n = 0; n < 8000; ++n) counts.at(static_cast<std::size_t>(RandomChooseRatio(rand, weights)))++;
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[2], 0);
  // Weights 3 and 1 split 8000 draws into about 6000 and 2000, a ratio of 3.
  EXPECT_NEAR(static_cast<double>(counts[1]) / counts[3], 3.0, 0.3);

  EXPECT_EQ(RandomChooseRatio(std::span<const int>{}), -1);
  EXPECT_EQ(RandomChooseRatio(std::vector<int>{0, 0}), -1);
  EXPECT_EQ(RandomChooseRatio(std::vector<int>{0, 5}), 1);  // own generator each call
  // The sum of the weights must fit an int: INT_MAX alone passes below, but one more throws
  // instead of wrapping.
  EXPECT_THROW(RandomChooseRatio(std::vector<int>{INT_MAX, 1}), engine::OverflowException);
  EXPECT_THROW(RandomChooseRatio(std::vector<int>{2, -1}), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(RandomChooseRatio(std::vector<int>{INT_MAX}), 0);
}

TEST(IntExtensionsTest, PickUp) {
  struct Case {
    int value, i, digit;
  };
  // Digits are counted from 1 at the units, so 98765 gives 5 for i = 1 and 9 for i = 5. Position 0
  // and positions past the top digit give 0, and a negative number gives negative digits.
  const Case cases[] = {
      {98765, 0, 0}, {98765, 1, 5}, {98765, 2, 6}, {98765, 5, 9}, {98765, 6, 0},
      {-123, 1, -3}, {-123, 3, -1}, {INT_MAX, 10, 2}, {INT_MIN, 10, -2}, {INT_MAX, 11, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PickUp(c.value, c.i), c.digit) << c.value << " " << c.i;
  EXPECT_THROW(PickUp(5, -1), engine::DivideByZeroException);
}

TEST(IntExtensionsTest, Texts) {
  EXPECT_EQ(ToStringWithDigitCommas(1234567), "1,234,567");
  EXPECT_EQ(ToStringWithDigitCommas(-1000), "-1,000");
  EXPECT_EQ(ToStringWithDigitCommas(0), "0");
  EXPECT_EQ(ToTimeString(65), "01:05");
  // Minutes run on past 59, as there is no hour part.
  EXPECT_EQ(ToTimeString(3600), "60:00");
  EXPECT_EQ(ToTimeString(0), "00:00");
}

TEST(IntExtensionsTest, ChineseNumerals) {
  struct Case {
    std::int64_t number;
    const char* text;
  };
  // Zeros inside a number are not written: 105 is 百五. A leading one is left out before 十, 百 and 千
  // but kept before 万 and 億. Negative numbers fall back to plain digits.
  const Case cases[] = {
      {0, "〇"},
      {-5, "-5"},
      {1, "一"},
      {10, "十"},
      {11, "十一"},
      {20, "二十"},
      {105, "百五"},
      {1111, "千百十一"},
      {2010, "二千十"},
      {10000, "一万"},
      {11000, "一万千"},
      {10000000, "千万"},
      {100000000, "一億"},
      {100010000, "一億一万"},
      {123456789, "一億二千三百四十五万六千七百八十九"},
      {std::numeric_limits<std::int64_t>::max(), "九百二十二京三千三百七十二兆三百六十八億五千四百七十七万五千八百七"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToChineseNumerals(c.number), c.text) << c.number;
  EXPECT_EQ(ToChineseNumerals(2010), "二千十");
}

TEST(IntExtensionsTest, MetricPrefix) {
  struct Case {
    std::uint64_t value;
    const char* text;
  };
  // The single decimal is cut off, not rounded: 1999 gives 1.9k, and 999999 stays at 999.9k
  // instead of becoming 1000.0k.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1.0k"},
      {1999, "1.9k"},
      {999999, "999.9k"},
      {1234567, "1.2M"},
      {std::numeric_limits<std::uint64_t>::max(), "18.4E"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToMetricPrefix(c.value), c.text) << c.value;
  EXPECT_EQ(ToMetricPrefix(1000, 3), "1.0k");
}

}  // namespace
