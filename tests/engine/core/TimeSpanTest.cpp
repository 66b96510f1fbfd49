/*
 * Checks how TimeSpan converts, splits, combines and prints durations held as a 64-bit tick count.
 * The floating-point factories round to whole milliseconds before scaling to ticks, whereas
 * FromTicks is exact. Results outside the range throw instead of wrapping, and the tests probe
 * both ends because the negative side reaches one tick further.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/datetime/TimeSpan.h"

using namespace engine;

TEST(TimeSpan, FromSecondsRoundsMillisecondsHalfAwayFromZero) {
  // Each pair gives seconds and the expected whole milliseconds. 0.0005 s is half a millisecond
  // and rounds to 1, while 0.0004999 s falls short and gives 0.
  const std::pair<double, std::int64_t> cases[] = {
      {1.5, 1500},
      {0.0005, 1},
      {-0.0005, -1},
      {0.0004999, 0},
      {65.25f, 65250},
      {59.9996, 60000},
      {0.1f, 100},  // widened: 100.0000015 ms
      {-0.1f, -100},
      {0.0, 0},
  };
  for (const auto& [seconds, ms] : cases)
    EXPECT_EQ(TimeSpan::FromSeconds(seconds).Ticks(), ms * TimeSpan::TicksPerMillisecond) << seconds;
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
  EXPECT_EQ(TimeSpan::FromHours(0.5).TotalMinutes(), 30.0);
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
  // Ticks could hold 2.5 ms exactly, but this factory rounds to whole milliseconds as well, giving
  // 3.
  EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 3 * TimeSpan::TicksPerMillisecond);
}

TEST(TimeSpan, FromSecondsRefusesNaNAndOverflow) {
  // NaN is reported as a bad argument, while infinities count as overflow.
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
  EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<float>::infinity()), OverflowException);
  EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()), OverflowException);
  EXPECT_THROW(TimeSpan::FromSeconds(1e15f), OverflowException);
  // The limit is 922337203685477 whole milliseconds either way.
  EXPECT_EQ(TimeSpan::FromMilliseconds(922337203685477.0).Ticks(), 922337203685477 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-922337203685477.0).Ticks(), -922337203685477 * TimeSpan::TicksPerMillisecond);
  // At 10000 ticks each, one more millisecond gives 9223372036854780000, just past the 64-bit
  // maximum of 9223372036854775807.
  EXPECT_THROW(TimeSpan::FromMilliseconds(922337203685478.0), OverflowException);
  EXPECT_THROW(TimeSpan::FromMilliseconds(-922337203685478.0), OverflowException);
  EXPECT_THROW(TimeSpan::FromDays(1.1e7), OverflowException);
}

TEST(TimeSpan, ComponentsTruncateTowardZero) {
  const TimeSpan t = TimeSpan::FromSeconds(90061.25);  // 1 d 01:01:01.250
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 1);
  EXPECT_EQ(t.Minutes(), 1);
  EXPECT_EQ(t.Seconds(), 1);
  EXPECT_EQ(t.Milliseconds(), 250);
  // Each part carries the sign of the whole: rounding down instead would make Days -2.
  const TimeSpan n = -t;
  EXPECT_EQ(n.Days(), -1);
  EXPECT_EQ(n.Hours(), -1);
  EXPECT_EQ(n.Minutes(), -1);
  EXPECT_EQ(n.Seconds(), -1);
  EXPECT_EQ(n.Milliseconds(), -250);
  // The half second is left to the milliseconds part, and the zero loses its sign.
  EXPECT_EQ(TimeSpan::FromSeconds(-0.5).Seconds(), 0);
  EXPECT_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
  EXPECT_EQ(TimeSpan::FromSeconds(-45).TotalMinutes(), -0.75);
  EXPECT_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
  EXPECT_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
}

TEST(TimeSpan, ArithmeticComparisonAndOverflow) {
  const TimeSpan a = TimeSpan::FromSeconds(3), b = TimeSpan::FromSeconds(5);
  EXPECT_EQ((a + b).TotalSeconds(), 8);
  EXPECT_EQ((a - b).TotalSeconds(), -2);
  EXPECT_EQ((-a).TotalSeconds(), -3);
  EXPECT_EQ((a - b).Duration(), TimeSpan::FromSeconds(2));
  EXPECT_LT(a, b);
  EXPECT_GE(b, a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a * 2.5, TimeSpan::FromSeconds(7.5));
  EXPECT_EQ(b / 2.0, TimeSpan::FromSeconds(2.5));
  // Dividing by a span gives a plain ratio, while dividing by a number gives another span.
  EXPECT_EQ(b / a, 5.0 / 3.0);
  EXPECT_THROW(TimeSpan::MaxValue + TimeSpan::FromTicks(1), OverflowException);
  EXPECT_THROW(TimeSpan::MinValue - TimeSpan::FromTicks(1), OverflowException);
  // The lowest value has no positive counterpart, since its magnitude is one tick above MaxValue.
  EXPECT_THROW(-TimeSpan::MinValue, OverflowException);
  EXPECT_THROW(TimeSpan::MaxValue * 2.0, OverflowException);
  EXPECT_THROW(a * std::nan(""), ArgumentException);
  EXPECT_THROW(a / 0.0, OverflowException);
}

TEST(TimeSpan, ConstructorsAndText) {
  // Three arguments are hours, minutes and seconds: 3600 + 120 + 3 = 3723.
  EXPECT_EQ(TimeSpan(1, 2, 3), TimeSpan::FromSeconds(3723));
  // Five arguments put days first and milliseconds last. The fraction has seven digits, one per
  // decimal place of a tick, so 5 ms prints as 0050000.
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
  // Parts outside their usual range are carried over: -90 seconds becomes one and a half minutes
  // with a single leading sign.
  EXPECT_EQ(TimeSpan(0, 0, -90).ToString(), "-00:01:30");
  EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
  EXPECT_EQ(TimeSpan::FromTicks(1).ToString(), "00:00:00.0000001");
  EXPECT_EQ((-TimeSpan::FromSeconds(1.5)).ToString(), "-00:00:01.5000000");
  EXPECT_EQ(TimeSpan::MaxValue.ToString(), "10675199.02:48:05.4775807");
  // Formatting cannot simply negate the value first, because that would overflow here.
  EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
  EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0, 0), ArgumentOutOfRangeException);
}
