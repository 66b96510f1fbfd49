/*
 * Pins down colour behaviour with hand-worked inputs and results: conversion to and from the byte
 * form, arithmetic, HSV conversion, and HTML text in both directions. Tables drive the cases that
 * share one check, and streaming the input into the assertion names the failing row. Equals is
 * used where a result must match exactly, while EXPECT_NEAR covers conversions that pick up float
 * error. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

using namespace engine;

TEST(Color, ToColor32ClampsAndRoundsHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 0},
      {1.0f, 255},
      {0.5f, 128} /* 127.5 */,
      {0.00980392192f, 2} /* 2.5 */,
      {0.0137254903f, 4} /* 3.5 */,
      {0.2f, 51},
      {-1.0f, 0},
      {2.0f, 255},
      {nan, 0},
      {inf, 255},
      {-inf, 0},
  };
  for (const Case& c : cases) {
    // Copy-initialisation makes this depend on an implicit Color to Color32 conversion; the
    // reverse is needed below for the line that builds a Color from bytes.
    const Color32 c32 = Color(c.in, 0, 0, 1);
    EXPECT_EQ(c32.r, c.out) << c.in;
  }
  const Color back = Color32(255, 51, 0, 128);
  // Byte 128 comes back as 128 / 255, about 0.502, so an alpha of 0.5 does not survive a round
  // trip.
  EXPECT_TRUE(back.Equals(Color(1.0f, 0.2f, 0.0f, 128 / 255.0f)));
}

TEST(Color, Color32Lerp) {
  const Color32 a(0, 0, 0, 0), b(255, 255, 255, 255);
  // Halfway is 127.5, which becomes 127 here but 128 in the Color conversion above, so the two
  // paths must not share a rounding helper.
  EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(127, 127, 127, 127));  // truncated
  EXPECT_EQ(Color32::Lerp(a, b, 2.0f), b);
  // 200 + (255 - 200) * 3 = 365, which must stop at 255; the next case gives 100 - 200 = -100 and
  // must stop at 0.
  EXPECT_EQ(Color32::LerpUnclamped(Color32(200, 0, 0, 0), b, 3.0f).r, 255);  // saturates, no wrap
  EXPECT_EQ(Color32::LerpUnclamped(Color32(100, 0, 0, 0), a, 2.0f).r, 0);
  EXPECT_EQ(Color32(255, 0, 0, 255).ToString(), "RGBA(255, 0, 0, 255)");
}

TEST(Color, ArithmeticAndProperties) {
  EXPECT_TRUE((Color(0.5f, 0.25f, 1, 1) * 2).Equals(Color(1, 0.5f, 2, 2)));
  EXPECT_TRUE((Color(0.5f, 0.5f, 1, 1) * Color(0.5f, 2, 0, 1)).Equals(Color(0.25f, 1, 0, 1)));
  EXPECT_TRUE((Color::white - Color::red).Equals(Color(0, 1, 1, 0)));
  EXPECT_TRUE((Color::white / 2).Equals(Color(0.5f, 0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 2.0f).Equals(Color::white));
  EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color::white, 0.5f).Equals(Color(0.5f, 0.5f, 0.5f, 1)));
  EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
  // The alpha of 9 is ignored; counting it would return 9 instead of 0.7.
  EXPECT_EQ(Color(0.1f, 0.7f, 0.3f, 9).maxColorComponent(), 0.7f);
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.3f).linear().a, 0.3f);
  EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f, 1).linear().gamma().r, 0.5f, 1e-5f);
  EXPECT_TRUE(Color::yellow.Equals(Color(1, 0.921568632f, 0.0156862754f, 1)));
  EXPECT_TRUE(Color::clear.Equals(Color(0, 0, 0, 0)));
  // The three-argument constructor sets alpha to 1, and == tolerates the tiny blue difference that
  // Equals would reject.
  EXPECT_TRUE(Color(1, 0, 0) == Color(1, 0, 0.000001f, 1));
  EXPECT_EQ(Color(1, 0, 0.5f, 1).ToString(), "RGBA(1.000, 0.000, 0.500, 1.000)");
  EXPECT_THROW(Color()[4], IndexOutOfRangeException);
}

TEST(Color, HsvConversions) {
  float h, s, v;
  Color::RGBToHSV(Color::red, h, s, v);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(s, 1.0f);
  EXPECT_EQ(v, 1.0f);
  Color::RGBToHSV(Color(0, 0, 0.5f), h, s, v);
  // Blue as the largest channel puts the hue at sextant 4 of 6.
  EXPECT_NEAR(h, 4.0f / 6.0f, 1e-6f);
  EXPECT_EQ(v, 0.5f);
  Color::RGBToHSV(Color(1, 0, 0.5f), h, s, v);  // negative sextant wraps into [0, 1)
  // Red is largest and green minus blue is -0.5, so the raw hue is -0.5 / 6 and needs 1 added.
  EXPECT_NEAR(h, 1.0f - 0.5f / 6.0f, 1e-6f);

  // The samples cover blue as the maximum, red as the maximum with a wrapped hue, and a tie
  // between red and green.
  const Color samples[] = {Color(0.2f, 0.4f, 0.6f), Color(0.9f, 0.1f, 0.3f), Color(0.5f, 0.5f, 0.1f)};
  for (const Color& c : samples) {
    Color::RGBToHSV(c, h, s, v);
    const Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
  }
  EXPECT_TRUE(Color::HSVToRGB(1.0f, 1, 1) == Color::red);
  EXPECT_TRUE(Color::HSVToRGB(1.25f, 1, 1) == Color::HSVToRGB(0.25f, 1, 1));  // hue wraps
  EXPECT_TRUE(Color::HSVToRGB(-0.75f, 1, 1) == Color::HSVToRGB(0.25f, 1, 1));
  // With zero saturation the hue drops out and the channels equal the value, 0.5.
  EXPECT_TRUE(Color::HSVToRGB(0.3f, 0, 0.5f).Equals(Color::gray));
  // The last argument decides whether a value above 1 is kept: false cuts 2 down to 1, true
  // returns it.
  EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false).r, 1.0f);
  EXPECT_EQ(Color::HSVToRGB(0, 1, 2, true).r, 2.0f);
}

TEST(ColorUtility, TryParseHtmlString) {
  struct Case {
    const char* text;
    Color color;
  };
  // Short forms double each digit, so the 8 in "#F008" becomes 0x88. Names ignore case, and
  // "green" is half intensity while "lime" is the full channel.
  const Case good[] = {
      {"#FF0000", Color::red},
      {"#f00", Color::red},
      {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
      {"#F008", Color(1, 0, 0, 0x88 / 255.0f)},
      {"#0080FF", Color(0, 128 / 255.0f, 1, 1)},
      {"red", Color::red},
      {"RED", Color::red},
      {"darkblue", Color(0, 0, 0xa0 / 255.0f)},
      {"lightblue", Color(0xad / 255.0f, 0xd8 / 255.0f, 0xe6 / 255.0f)},
      {"orange", Color(1, 0xa5 / 255.0f, 0)},
      {"grey", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)},
      {"green", Color(0, 128 / 255.0f, 0)},
      {"lime", Color(0, 1, 0)},
      {"aqua", Color(0, 1, 1)},
      {"magenta", Color(1, 0, 1)},
  };
  for (const Case& c : good) {
    Color out;
    EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
    EXPECT_TRUE(out.Equals(c.color)) << c.text << " " << out;
  }
  // Digit counts of 1, 2, 5 and 7 fail, as do a sign, a second hash and surrounding spaces, which
  // are not trimmed. "gray" is rejected although "grey" is accepted.
  const char* bad[] = {"FF0000", "#FF000", "#FF",  "#FF00000", "#GG0000",   "",        "#",
                       "gray",   " red",   "red ", "#FF0000 ", "darkgreen", "#-F0000", "##FF0000"};
  for (const char* text : bad) {
    // Starting from white proves that a failed parse overwrites the output with clear instead of
    // leaving it alone.
    Color out = Color::white;
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out)) << text;
    EXPECT_TRUE(out.Equals(Color::clear)) << text;
  }
}

TEST(ColorUtility, ToHtmlString) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::red), "FF0000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(0, 0.5f, 1, 0.2f)), "0080FF");
  // 0.5 * 255 = 127.5 rounds to 128, hex 80, and the alpha 0.2 * 255 = 51 is hex 33.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0.5f, 1, 0.2f)), "0080FF33");
  // Out-of-range channels follow the byte conversion: 2 gives FF, while -1 and NaN give 00.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, std::nanf(""))), "FF0000");
}
