/*
 * Checks easing curves and the texts made from a number of seconds. The curves share one table and
 * are tested for their ends, their middle and a steady rise, then by a few exact values. The clock
 * and unit texts show the time itself, while the countdown texts show one unit more than the whole
 * units in it. Spans that cannot be represented must throw.
 */
#include "pimzu/Extensions/FloatExtentions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Exception.h"

namespace {

using namespace FloatExtentions;

// inOut marks the curves made of two mirrored halves, which must pass through 0.5 at 0.5.
struct Easing {
  const char* name;
  float (*fn)(float);
  bool inOut;
};

const Easing kEasings[] = {
    {"EaseInQuadratic", EaseInQuadratic, false},       {"EaseOutQuadratic", EaseOutQuadratic, false},
    {"EaseInOutQuadratic", EaseInOutQuadratic, true},  {"EaseInCubic", EaseInCubic, false},
    {"EaseOutCubic", EaseOutCubic, false},             {"EaseInOutCubic", EaseInOutCubic, true},
    {"EaseInQuartic", EaseInQuartic, false},           {"EaseOutQuartic", EaseOutQuartic, false},
    {"EaseInOutQuartic", EaseInOutQuartic, true},      {"EaseInQuintic", EaseInQuintic, false},
    {"EaseOutQuintic", EaseOutQuintic, false},         {"EaseInOutQuintic", EaseInOutQuintic, true},
    {"EaseInSinusoidal", EaseInSinusoidal, false},     {"EaseOutSinusoidal", EaseOutSinusoidal, false},
    {"EaseInOutSinusoidal", EaseInOutSinusoidal, true}, {"EaseInCircular", EaseInCircular, false},
    {"EaseOutCircular", EaseOutCircular, false},       {"EaseInOutCircular", EaseInOutCircular, true},
};

TEST(FloatExtentionsTest, EasingEndsAndMiddles) {
  for (const Easing& e : kEasings) {
    SCOPED_TRACE(e.name);
    EXPECT_NEAR(e.fn(0.0f), 0.0f, 1e-7f);
    EXPECT_NEAR(e.fn(1.0f), 1.0f, 1e-7f);
    if (e.inOut) {
      EXPECT_NEAR(e.fn(0.5f), 0.5f, 1e-7f);
    }
    // Monotonic inside [0, 1].
    float last = e.fn(0.0f);
    for (int k = 1; k <= 100; ++k) {
      const float v = e.fn(k / 100.0f);
      // The small allowance covers float rounding between neighbouring samples.
      EXPECT_GE(v, last - 1e-6f) << k;
      last = v;
    }
  }
  // First half: 4 x 0.25^3 = 0.0625.
  EXPECT_FLOAT_EQ(EaseInOutCubic(0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(EaseOutQuadratic(0.5f), 0.75f);
  // Second half: 1 - 8 x 0.25^4 = 0.96875.
  EXPECT_FLOAT_EQ(EaseInOutQuartic(0.75f), 0.96875f);  // second half starts at 0.5
  EXPECT_FLOAT_EQ(EaseInQuadratic(2.0f), 4.0f);       // not clamped
}

TEST(FloatExtentionsTest, EpsilonAndFloor) {
  // The bits are compared because this is the float just above 2^-23, whose bits are 0x34000000.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Epsilon), 0x34000001u);
  EXPECT_EQ(Floor(1.2345f, 2), 1.23f);
  // Rounding goes towards minus infinity, not towards zero, so negative values grow in size.
  EXPECT_EQ(Floor(-1.5f, 0), -2.0f);
  EXPECT_FLOAT_EQ(Floor(-1.25f, 1), -1.3f);
  EXPECT_FLOAT_EQ(Floor(7.0f, 3), 7.0f);  // 0.001 is not exact
}

TEST(FloatExtentionsTest, ClockTexts) {
  struct Case {
    float seconds;
    const char* time;
    const char* timer;
  };
  // Hours appear only when they are not zero. The timer text also leaves out zero minutes. 90061
  // is one day, one hour, one minute and one second.
  const Case cases[] = {
      {0.0f, "00'00\"000", "00"},
      {65.25f, "01'05\"250", "01:05"},
      {59.9996f, "01'00\"000", "01:00"},  // rounds to 60.000 seconds
      {7265.25f, "02:01'05\"250", "02:01:05"},
      {5.0f, "00'05\"000", "05"},
      {90061.0f, "01:01'01\"000", "01:01:01"},  // days are not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ToTimeString(c.seconds), c.time);
    EXPECT_EQ(ToTimerString(c.seconds), c.timer);
  }
}

TEST(FloatExtentionsTest, UnitTexts) {
  struct Case {
    float seconds;
    bool isFull;
    const char* text;
  };
  // The short form skips units that are zero, though 0 alone still gives "0秒". The full form
  // writes every unit below the largest one present. Units after the first have two digits.
  const Case cases[] = {
      {0, false, "0秒"},          {5, false, "5秒"},        {65, false, "1分05秒"},
      {3605, false, "1時間05秒"}, {3600, false, "1時間"},   {3600, true, "1時間00分00秒"},
      {90061, false, "1日01時間01分01秒"}, {86400, false, "1日"}, {86400, true, "1日00時間00分00秒"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToTimeStringJ(c.seconds, c.isFull), c.text) << c.seconds;

  EXPECT_EQ(ToTimeString(3661.0f, "", "", "", ""), "");
  // Empty unit texts fold into the next smaller unit.
  EXPECT_EQ(ToTimeString(90061.0f, "s", "m"), "1501m01s");
  // Without a seconds text the last second is dropped, and without a day text the day becomes 24
  // more hours.
  EXPECT_EQ(ToTimeString(90061.0f, "", "m", "h"), "25h01m");
  EXPECT_EQ(ToTimerStringJ(59.5f), "1分00秒");
}

TEST(FloatExtentionsTest, CountdownTexts) {
  struct Case {
    float seconds;
    bool isFull;
    const char* text;
  };
  // The short form shows only the largest unit, plus one: 60 seconds is one minute and gives 2分.
  // The full form adds one second to the whole time: 3605 becomes 3606.
  const Case cases[] = {
      {59, false, "60秒"},     {60, false, "2分"},       {3600, false, "2時間"},
      {0, false, "1秒"},       {90061, false, "2日"},    {60, true, "1分01秒"},
      {0, true, "1秒"},        {3605, true, "1時間00分06秒"}, {90061, true, "1日01時間01分02秒"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToTimerString(c.seconds, "秒", "分", "時間", "日", c.isFull), c.text) << c.seconds << " " << c.isFull;
  // Without days the hours run on; without minutes the seconds do.
  EXPECT_EQ(ToTimerString(90061.0f, "s", "", "h", "", false), "26h");
  EXPECT_EQ(ToTimerString(125.0f, "s", "", "", "", false), "126s");
}

TEST(FloatExtentionsTest, TimeTextsRefuseBadSpans) {
  // NaN and spans that are too large are told apart by the exception type; infinity counts as too
  // large.
  EXPECT_THROW(ToTimeString(std::nanf("")), engine::ArgumentException);
  EXPECT_THROW(ToTimerString(1e15f), engine::OverflowException);
  EXPECT_THROW(ToTimeStringJ(-std::numeric_limits<float>::infinity()), engine::OverflowException);
}

}  // namespace
