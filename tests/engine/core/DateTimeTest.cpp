/*
 * Checks DateTime as a count of ticks that starts at 0 on 0001-01-01 and ends with the last tick
 * of the year 9999. Construction, arithmetic and Unix conversions must throw rather than leave
 * that range. The kind (Utc, Local or none) travels with the value and affects texts and
 * conversions, but not equality. The tests stand alone, except that the source of UtcNow is static
 * and has to be put back by the test that replaces it.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/datetime/DateTime.h"
#include "engine/base/Exception.h"

using namespace engine;

TEST(DateTime, ConstructorValidatesFields) {
  EXPECT_NO_THROW(DateTime(2024, 2, 29));
  EXPECT_NO_THROW(DateTime(9999, 12, 31, 23, 59, 59, 999));
  // Each row has one field out of range, in the order year, month, day, hour, minute, second,
  // millisecond. The day limit depends on the month and year: 29 February fails for 2023 but is
  // accepted for 2024 above.
  const int bad[][7] = {
      {2023, 2, 29, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},  {10000, 1, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},
      {2024, 0, 1, 0, 0, 0, 0},  {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},
      {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, -1, 0}, {2024, 1, 1, 0, 0, 0, 1000},
  };
  for (const auto& f : bad)
    EXPECT_THROW(DateTime(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), ArgumentOutOfRangeException) << f[0] << "-" << f[1];
  // The one-argument constructor takes ticks; 0 and MaxTicks are both valid, so these are the
  // first values outside.
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
}

TEST(DateTime, FieldsOfAnInstant) {
  const DateTime t(2009, 6, 15, 13, 45, 30, 500);
  EXPECT_EQ(t.Year(), 2009);
  EXPECT_EQ(t.Month(), 6);
  EXPECT_EQ(t.Day(), 15);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 45);
  EXPECT_EQ(t.Second(), 30);
  EXPECT_EQ(t.Millisecond(), 500);
  EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Monday);
  // January to May 2009 have 31 + 28 + 31 + 30 + 31 = 151 days, plus 15.
  EXPECT_EQ(t.DayOfYear(), 166);
  EXPECT_EQ(t.Date(), DateTime(2009, 6, 15));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30, 500));
  EXPECT_EQ(DateTime::MinValue.DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTime, EveryDayReadsBackToItsDate) {
  // The division drops the partial day, giving the index of the last day, hence the inclusive
  // loop. The fatal assertion in it stops at the first wrong day instead of reporting each of
  // millions.
  const std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
  for (std::int64_t day = 0; day <= lastDay; ++day) {
    const DateTime d(day * TimeSpan::TicksPerDay);
    ASSERT_EQ(DateTime(d.Year(), d.Month(), d.Day()).Ticks(), d.Ticks()) << day;
  }
  EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
  EXPECT_EQ(DateTime::MaxValue.Month(), 12);
  EXPECT_EQ(DateTime::MaxValue.Day(), 31);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  // Divisible by 100 but not by 400, so no leap year; 2000 is divisible by 400.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
  EXPECT_THROW(DateTime::DaysInMonth(2024, 13), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::IsLeapYear(0), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticRoundTrips) {
  // The fixed seed repeats the same pairs on every run. Either value may be the earlier one, so
  // the differences take both signs.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<std::int64_t> ticks(0, DateTime::MaxTicks);
  for (int i = 0; i < 10000; ++i) {
    const DateTime a(ticks(rng)), b(ticks(rng));
    const TimeSpan d = b - a;
    ASSERT_EQ(a + d, b);
    ASSERT_EQ(b - d, a);
    ASSERT_EQ((a - b), -d);
  }
  // A millisecond count from 1900 as a time server gives it.
  EXPECT_EQ(DateTime(1900, 1, 1).AddMilliseconds(std::int64_t{3913056000000}), DateTime(2024, 1, 1));
  // Fractional milliseconds round to the nearest whole one, with halves going away from zero: 0.5
  // becomes 1, 1.4999 becomes 1 and -0.5 becomes -1.
  EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(0.5), DateTime(2024, 1, 1).AddTicks(TimeSpan::TicksPerMillisecond));
  EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(1.4999).Millisecond(), 1);
  EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(-0.5), DateTime(2023, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  // The day is cut to the length of the target month, 31 to 29 here, and the time of day stays.
  // AddYears does the same with 29 February below.
  EXPECT_EQ(DateTime(2024, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
  EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-15), DateTime(2022, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 1).AddHours(-0.5), DateTime(2023, 12, 31, 23, 30, 0));
  EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
  EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));  // kind ignored
}

TEST(DateTime, ArithmeticOutOfRangeThrows) {
  EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue.AddTicks(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue - TimeSpan::FromTicks(1), ArgumentOutOfRangeException);
  // Spans at the limits must be refused too, not wrap round to a valid date.
  EXPECT_THROW(DateTime::MinValue - TimeSpan::MinValue, ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue + TimeSpan::MaxValue, ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue.AddMilliseconds(std::nan("")), ArgumentOutOfRangeException);
  // A millisecond is 10000 ticks, and 2^62 * 10000 is a multiple of 2^64. An unchecked 64-bit
  // product would be 0 and return MinValue as if nothing had been added.
  EXPECT_THROW(DateTime::MinValue.AddMilliseconds(std::int64_t{1} << 62), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue.AddDays(1e10), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue.AddMonths(1), ArgumentOutOfRangeException);
}

TEST(DateTime, UtcNowIsInjectable) {
  const DateTime fixed(2030, 5, 6, 7, 8, 9, DateTimeKind::Utc);
  // The lambda refers to a local variable, so the source must be removed before this test returns.
  // The check that follows is non-fatal, so the reset is reached even if it fails.
  DateTime::SetUtcNowSource([&] { return fixed; });
  EXPECT_EQ(DateTime::UtcNow(), fixed);
  // An empty function brings back the real clock. The bounds below are wide, but they do need a
  // machine clock set between 2024 and 2200.
  DateTime::SetUtcNowSource({});
  const DateTime now = DateTime::UtcNow();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_GT(now, DateTime(2024, 1, 1));
  EXPECT_LT(now, DateTime(2200, 1, 1));
}

TEST(DateTime, UnixTime) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixSeconds(1700000000).ToString("s"), "2023-11-14T22:13:20");
  // Whole seconds round down, not toward zero: half a second before 1970 is -1. Milliseconds hold
  // it exactly as -500.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixMilliseconds(), -500);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1500).Millisecond(), 500);
  // The last second of 9999; one more throws, as does the second just before 0001-01-01.
  EXPECT_EQ(DateTime::FromUnixSeconds(253402300799), DateTime(9999, 12, 31, 23, 59, 59));
  EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::FromUnixSeconds(-62135596801), ArgumentOutOfRangeException);
}

TEST(DateTime, Texts) {
  const DateTime t(2009, 6, 15, 13, 45, 30, 500);
  const DateTime utc(2009, 6, 15, 13, 45, 30, 500, DateTimeKind::Utc);
  // One letter selects a complete standard format, while longer texts are patterns; a leading %
  // makes a single letter a pattern. FFF drops trailing zeros, and the dot as well when nothing is
  // left, whereas fff keeps all three digits. Only the Utc value gets a Z in the "o" format.
  const std::pair<std::string, std::string> cases[] = {
      {"06/15/2009 13:45:30", t.ToString()},
      {"2009-06-15T13:45:30.5000000", t.ToString("o")},
      {"2009-06-15T13:45:30.5000000Z", utc.ToString("o")},
      {"0001-01-01T00:00:00.0000000", DateTime::MinValue.ToString("O")},
      {"9999-12-31T23:59:59.9999999", DateTime::MaxValue.ToString("o")},
      {"2009-06-15 13:45:30Z", utc.ToString("u")},
      {"Mon, 15 Jun 2009 13:45:30 GMT", utc.ToString("r")},
      {"Monday, 15 June 2009", t.ToString("D")},
      {"06/15/2009", t.ToString("d")},
      {"13:45", t.ToString("t")},
      {"2009/06/15 13:45:30", t.ToString("yyyy/MM/dd HH:mm:ss")},
      {"01:45 PM", t.ToString("hh:mm tt")},
      {"1:45 P", t.ToString("h:mm t")},
      {"13:45:30.5", t.ToString("HH:mm:ss.FFF")},
      {"13:45:30", DateTime(2009, 6, 15, 13, 45, 30).ToString("HH:mm:ss.FFF")},
      {"500", t.ToString("fff")},
      {"09 2009 02009 9", t.ToString("yy yyy yyyyy %y")},
      {"Day 15 of Jun", t.ToString("'Day' d \"of\" MMM")},
      {"y=2009", t.ToString("\\y=yyyy")},
      {"Z", utc.ToString("%K")},
      {"+00", utc.ToString("zz")},
  };
  for (const auto& [expected, actual] : cases) EXPECT_EQ(actual, expected);
  // An unknown single letter, an unclosed quote, eight fraction digits where a tick gives seven,
  // an escape with nothing after it, and a lone percent sign.
  for (const char* bad : {"Q", "'open", "ffffffff", "\\", "%"}) EXPECT_THROW(t.ToString(bad), FormatException) << bad;
}

// Compares only the round trip and the kinds, never a local hour, so the result doesn't depend on
// the machine's time zone.
TEST(DateTime, LocalConversionsRoundTrip) {
  const DateTime utc(2021, 7, 1, 12, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUniversalTime(), utc);
}
