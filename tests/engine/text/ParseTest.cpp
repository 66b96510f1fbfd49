/*
 * Checks number parsing through the throwing functions and through their Try forms, which return
 * false instead. Integer text fails in two distinct ways, malformed or out of range, while a
 * floating-point value out of range is no error and becomes infinity or a signed zero. Float
 * results are compared by bits where the exact value matters.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/text/Format.h"

using namespace engine;

TEST(Parse, IntAcceptsSignAndSurroundingWhiteSpace) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0},          {"123", 123},   {" 42 ", 42},          {"\t-7\n", -7},
      {"\v\f\r+5 ", 5},  {"-0", 0},      {"0007", 7},           {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ParseInt(text), value) << text;
    // No row expects -1, so a success that left this unwritten would show.
    int out = -1;
    EXPECT_TRUE(TryParseInt(text, out)) << text;
    EXPECT_EQ(out, value);
  }
}

TEST(Parse, IntRefusesMalformedAndOutOfRangeText) {
  // The last row is both too long and malformed, and the format error wins. Digits and spaces
  // outside ASCII are refused as well.
  for (const char* bad : {"", " ", "+", "-", "1 2", "1.0", "0x10", "1e3", "--1", "+-1", "- 1", "1,000", "abc",
                          "\xEF\xBC\x91" /* full-width 1 */, "\xC2\xA0" "1" /* no-break space */, "99999999999x"}) {
    EXPECT_THROW(ParseInt(bad), FormatException) << bad;
    int out = -1;
    EXPECT_FALSE(TryParseInt(bad, out)) << bad;
    // Failure overwrites the caller's value with 0, so an earlier default does not survive it.
    EXPECT_EQ(out, 0);
  }
  for (const char* big : {"2147483648", "-2147483649", "99999999999999999999", " +4294967296 "})
    EXPECT_THROW(ParseInt(big), OverflowException) << big;
  int out = -1;
  EXPECT_FALSE(TryParseInt("2147483648", out));
  EXPECT_EQ(out, 0);
}

TEST(Parse, LongCoversTheSixtyFourBitRange) {
  EXPECT_EQ(ParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // The minimum's magnitude is one more than the maximum, so it cannot be parsed as a positive
  // value and then negated.
  EXPECT_EQ(ParseLong(" -9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(ParseLong("9223372036854775808"), OverflowException);
  EXPECT_THROW(ParseLong("-9223372036854775809"), OverflowException);
  EXPECT_THROW(ParseLong("12a"), FormatException);
  std::int64_t out = 0;
  EXPECT_TRUE(TryParseLong("4294967296", out));
  EXPECT_EQ(out, 4294967296LL);
}

TEST(Parse, FloatForms) {
  const std::pair<const char*, float> cases[] = {
      {"1.5", 1.5f},          {" -2.25e3 ", -2250.0f}, {".5", 0.5f},     {"5.", 5.0f},
      {"1E+5", 1e5f},         {"+7", 7.0f},            {"1e-40", 1e-40f}, {"3.4028235e38", FLT_MAX},
      {"0.1", 0.1f},          {"000123.4500", 123.45f},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ParseFloat(text)), std::bit_cast<std::uint32_t>(value)) << text;
  }
  EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
  EXPECT_TRUE(std::isnan(ParseFloat(" nan ")));
  EXPECT_EQ(ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("+infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::signbit(ParseFloat("-0")));
}

TEST(Parse, FloatOutOfRangeGivesInfinityOrZero) {
  EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("-1e39"), -std::numeric_limits<float>::infinity());
  // The largest float is about 3.40282347e38, and halfway to the next step, 2^128, lies near
  // 3.402823568e38. This text is just above that, so it rounds up to infinity.
  EXPECT_EQ(ParseFloat("3.40282357e38"), std::numeric_limits<float>::infinity());  // past the rounding edge
  // The exponent itself does not fit in 32 bits, yet the result is still infinity and not an
  // error.
  EXPECT_EQ(ParseFloat("1e999999999999999999"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
  EXPECT_TRUE(std::signbit(ParseFloat("-1e-50")));
  EXPECT_EQ(ParseFloat("0.0000000000000000000000000000000000000000000000000001e5"), 0.0f);
  EXPECT_EQ(ParseDouble("1e309"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseDouble("4.9e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ParseDouble("1e-400"), 0.0);
}

TEST(Parse, FloatRefusesMalformedText) {
  // Hexadecimal and "inf", which strtod would take, are refused, as are group commas, so N0 output
  // of 1,000 cannot be read back.
  for (const char* bad : {"", " ", ".", "-", "e5", "1e", "1e+", "1,000", "1.5f", "0x1p3", "inf", "1..2", "1 2",
                          "Infinity1", "- 1"}) {
    EXPECT_THROW(ParseFloat(bad), FormatException) << bad;
    float out = -1;
    EXPECT_FALSE(TryParseFloat(bad, out)) << bad;
    EXPECT_EQ(out, 0.0f);
  }
  double d = -1;
  EXPECT_FALSE(TryParseDouble("1,5", d));
  EXPECT_THROW(ParseDouble("abc"), FormatException);
}
