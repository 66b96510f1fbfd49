/*
 * Holds number and composite formatting to exact expected texts: item syntax and argument kinds
 * first, then integer, float and double formats, and last the shortest text given when no format
 * is named. The tables build all their strings up front and hand the pairs to ExpectAll. Two
 * randomised tests go further: one reads shortest texts back through ParseFloat and ParseDouble,
 * the other compares E formats with ReferenceScientific, which rounds the exact decimal expansion
 * on its own.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <random>

#include "engine/base/Exception.h"
#include "engine/text/Format.h"

using namespace engine;

namespace {

struct Case {
  std::string expected;
  std::string actual;
};

// EXPECT_EQ does not stop at a mismatch, so one run reports each wrong row, told apart by its
// text. The rows are evaluated before the call, though, so an exception from one of them ends the
// test with nothing compared.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Takes no format, so an item such as {0:X} still prints "plain".
struct WithToString {
  std::string ToString() const { return "plain"; }
};

// Echoes the format it receives, which shows that an item without one passes an empty string.
struct WithFormat {
  std::string ToString(std::string_view format) const { return "fmt[" + std::string(format) + "]"; }
};

struct WithFreeToString {
  int v;
};
// Argument-dependent lookup finds this through the namespace of its parameter, so it must stay
// beside the type. The inner call needs its engine:: because this very name hides the engine
// overloads inside the unnamed namespace.
std::string ToString(const WithFreeToString& w) { return "free" + engine::ToString(w.v); }

}  // namespace

// A width is a minimum: positive pads on the left, negative on the right, and longer text is never
// cut. Doubled braces are literal, so "{{{0}}}" reads as an escaped brace, the item, and another
// escaped brace, giving {5}.
TEST(Format, CompositeItemsJoinAndAlign) {
  ExpectAll({
      {"5K", Format("{0}{1}", 5, "K")},
      {"1h05m", Format("{0}{1:D2}{2}", "1h", 5, "m")},
      {"02:01:05", Format("{0:D2}:{1}", 2, Format("{0:D2}:{1}", 1, Format("{0:D2}", 5)))},
      {"b a b", Format("{1} {0} {1}", "a", "b")},
      {"   42", Format("{0,5}", 42)},
      {"42   |", Format("{0,-5}|", 42)},
      {"   07", Format("{0,5:D2}", 7)},
      {"  \xE6\x97\xA5", Format("{0,3}", "\xE6\x97\xA5")},  // width counts UTF-16 units
      {"toolong", Format("{0,3}", "toolong")},
      {"{0}", Format("{{0}}")},
      {"{5}", Format("{{{0}}}", 5)},
      {"x 7", Format("x {0 }", 7)},
      {"  07", Format("{0 , 4 :D2}", 7)},
      {"no items", Format("no items")},
      {"", Format("")},
  });
}

TEST(Format, MalformedCompositeThrows) {
  // One argument is passed, so "{1}" is well formed yet still throws. A space is refused before
  // the index although the test above allows it after, and a huge index or width is refused too.
  for (const char* bad : {"{", "}", "a}b", "{0", "{0:D2", "{a}", "{ 0}", "{-1}", "{0,}", "{0,-}", "{0,a}", "{0 x}",
                          "{0:{}", "{1}", "{1000000}", "{0,1000000}"}) {
    EXPECT_THROW(Format(bad, 1), FormatException) << bad;
  }
}

TEST(Format, ArgumentKinds) {
  // Null pointers, raw or shared, and empty optionals print as nothing. A pointer that is set
  // prints what it points to, so &value gives 9 and not an address.
  const char* none = nullptr;
  const std::optional<int> empty;
  const std::shared_ptr<int> nullShared;
  const int value = 9;
  ExpectAll({
      {"True False", Format("{0} {1}", true, false)},
      {"x \xC3\xA9 \xF0\x9F\x98\x80", Format("{0} {1} {2}", 'x', u'\u00E9', U'\U0001F600')},
      {"s v lit ", Format("{0} {1} {2} {3}", std::string("s"), std::string_view("v"), "lit", none)},
      {"\xC3\xBC", Format("{0}", std::u16string(u"\u00FC"))},
      {"[] [3]", Format("[{0}] [{1}]", empty, std::optional<int>(3))},
      {"[] [9] [5]", Format("[{0}] [{1}] [{2}]", nullShared, &value, std::make_shared<int>(5))},
      {"plain fmt[N0] fmt[] free4", Format("{0:X} {1:N0} {2} {3}", WithToString{}, WithFormat{}, WithFormat{},
                                           WithFreeToString{4})},
      {"s", Format("{0:D5}", std::string("s"))},  // texts ignore the item format
      {"-05 250 255 -9223372036854775808 18446744073709551615",
       Format("{0:D2} {1} {2} {3} {4}", static_cast<signed char>(-5), static_cast<unsigned char>(250), short{255},
              std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max())},
      {"Tuple(a, 1)", Format("Tuple({0}, {1})", "a", 1)},
      {"Tuple(, 2)", Format("Tuple({0}, {1})", std::optional<std::string>(), 2)},
  });
}

// The number after D or X is a minimum digit count that leaves out the sign: -5 with D2 is -05,
// and 12345 with D2 stays whole. X shows two's complement at the width of the argument's own type,
// so -1 is FF as an int8_t but eight Fs as an int. E writes at least three exponent digits, G at
// least two.
TEST(Format, IntegerStandardFormats) {
  ExpectAll({
      {"05", ToString(5, "D2")},
      {"-05", ToString(-5, "D2")},
      {"250", ToString(250, "D3")},
      {"005", ToString(5, "d3")},
      {"12345", ToString(12345, "D2")},
      {"-2147483648", ToString(std::numeric_limits<int>::min(), "D")},
      {"1,234,567", ToString(1234567, "N0")},
      {"-1,234.00", ToString(-1234, "N")},
      {"5.00", ToString(5, "F2")},
      {"7", ToString(7, "F0")},
      {"1.234500E+004", ToString(12345, "E")},
      {"1.23e+004", ToString(12345, "e2")},
      {"12345", ToString(12345, "G")},
      {"1.23E+04", ToString(12345, "G3")},
      {"100.00 %", ToString(1, "P")},
      {"10080FF", ToString(0x1000000 + 0x0080FF, "X")},
      {"FFFFFFFF", ToString(-1, "X")},
      {"FF", ToString(static_cast<std::int8_t>(-1), "X")},
      {"ff", ToString(255u, "x")},
      {"00FF", ToString(255, "X4")},
      {"FFFFFFFFFFFFFFFF", ToString(-1LL, "X")},
      {"\xC2\xA4" "1,234.00", ToString(1234, "C")},
      {"(\xC2\xA4" "5.00)", ToString(-5, "C")},
      {"42", ToString(42)},
      {"True", ToString(true)},
  });
  // R is refused for integers though floats accept it, and a precision of a thousand million is
  // refused even with a known letter.
  for (const char* bad : {"R", "K", "Z9", "F1000000000"}) EXPECT_THROW(ToString(5, bad), FormatException) << bad;
}

// Semicolons split a format into positive, negative and zero sections, and a negative section
// replaces the minus sign: -5 under "0;(0)" is (5). The digits before E set the size of the
// mantissa, so 12345 under "00E0" becomes 12.345 times ten cubed and prints 12E3.
TEST(Format, IntegerCustomFormats) {
  ExpectAll({
      {"1,234,567", ToString(1234567, "#,0")},
      {"0", ToString(0, "#,0")},
      {"999", ToString(999, "#,0")},
      {"1,000", ToString(1000, "#,0")},
      {"-1,234,567", ToString(-1234567, "#,0")},
      {"18,446,744,073,709,551,615", ToString(std::numeric_limits<std::uint64_t>::max(), "#,0")},
      {"07", ToString(7, "00")},
      {"123", ToString(123, "00")},
      {"3.0", ToString(3, "0.0")},
      {"1,235", ToString(1234567, "#,0,")},  // a comma before the point scales by 1000
      {"#5", ToString(5, "'#'0")},
      {"#5", ToString(5, "\\#0")},
      {"(5)", ToString(-5, "0;(0)")},
      {"-5", ToString(-5, "0;;zero")},  // an empty section falls back to the first
      {"zero", ToString(0, "0;(0);zero")},
      {"5 pts", ToString(5, "0 pts")},
      {"1.2E+4", ToString(12345, "0.0E+0")},
      {"12E3", ToString(12345, "00E0")},
      {"100%", ToString(1, "0%")},
      {"5000\xE2\x80\xB0", ToString(5, "0\xE2\x80\xB0")},  // per mille scales by 1000
      {"1,235", ToString(1234567890, "#,##0,,")},              // each scaling comma divides by 1000
      {"00,012", ToString(12, "00,000")},                      // zeros pad across a group
      {"-", ToString(0, "#,##0;(#,##0);'-'")},
      {"\xE2\x82\xAC" "5", ToString(5, "\\\xE2\x82\xAC" "0")},  // a backslash escapes one whole character
      {"1234E", ToString(1234, "0E")},                          // an E without digits is text,
      {"1E+ 2E+3", ToString(12345, "0E+ 0E+0")},                // and the exponent still follows
      {"1.2E+4 E+0", ToString(12345, "0.0E+0 E+0")},            // only the first exponent is one
      {"1.2e04", ToString(12345, "0.0e-00")},                   // "e-" signs negative exponents only
  });
}

// Rounding happens twice, first to seven significant digits and then to the decimals asked for.
// 1.005f is stored as about 1.004999995; at seven digits that is 1.005000, so F2 gives 1.01 where
// rounding once would give 1.00. The same first step turns 16777216 into 16,777,220.
TEST(Format, FloatRoundsToSevenDigitsThenHalfAwayFromZero) {
  ExpectAll({
      {"3", ToString(2.5f, "F0")},
      {"-3", ToString(-2.5f, "F0")},
      {"0.5", ToString(0.45f, "F1")},  // 0.449999988 is 0.4500000 at seven digits
      {"1.01", ToString(1.005f, "F2")},
      {"1,000", ToString(999.9f, "N0")},
      {"1000", ToString(999.9f, "F0")},
      {"1,234.5", ToString(1234.5f, "N1")},
      {"5,000.0", ToString(5000.0f, "N1")},
      {"-1.3", ToString(-1.3f, "N1")},
      {"12.9", ToString(12.9f, "N1")},
      {"12.34", ToString(12.34f, "N2")},
      {"0.50", ToString(0.5f, "F2")},
      {"0.00", ToString(1e-10f, "F2")},
      {"16,777,220", ToString(16777216.0f, "N0")},
      {"123456800", ToString(123456789.0f, "F0")},
      {"1,234,568.00", ToString(1234567.89f, "N2")},
      {"0.0", ToString(-0.04f, "F1")},  // shows as zero: no sign
      {"0.00", ToString(-0.0f, "F2")},
      {"1.23E+003", ToString(1234.5f, "E2")},
      {"1.235e+003", ToString(1234.5f, "e3")},
      {"1.23E+03", ToString(1234.5f, "G3")},
      {"0.100000001", ToString(0.1f, "G9")},
      {"50 %", ToString(0.5f, "P0")},
      {"2.3", ToString(2.25f, "0.0")},
      {"04", ToString(3.7f, "00")},
      {"1,234.5", ToString(1234.5f, "#,0.##")},
      {"1,234", ToString(1234.0f, "#,0.##")},
      {"", ToString(0.001f, "#.##")},
      {"1.235E+4", ToString(12345.0f, "0.###E+0")},
      {"25%", ToString(0.25f, "0%")},
      {"zero", ToString(-0.1f, "0;(0);zero")},  // rounds to zero: the zero section
      {"0.00", ToString(-0.001f, "0.00")},
      {"NaN", ToString(std::numeric_limits<float>::quiet_NaN(), "F2")},
      {"-Infinity", ToString(-std::numeric_limits<float>::infinity(), "N0")},
  });
  // D and X are for integers, so a float argument makes them throw.
  for (const char* bad : {"D2", "X", "K"}) EXPECT_THROW(ToString(1.5f, bad), FormatException) << bad;
}

// 0.125 and 2.5 are exact in binary and thus true ties: half to even would give 0.12 and 2, not
// 0.13 and 3. A format with no digit place before the point, such as ".0", prints no leading zero.
TEST(Format, DoubleRoundsToFifteenDigits) {
  ExpectAll({
      {"0.13", ToString(0.125, "F2")},
      {"0.30", ToString(0.1 + 0.2, "F2")},
      {"0.33333", ToString(1.0 / 3, "N5")},
      {"3", ToString(2.5, "F0")},
      {"12.50 %", ToString(0.125, "P")},
      {"\xC2\xA4" "1,234.50", ToString(1234.5, "C")},
      {"1,234,567,890,123", ToString(1234567890123.4, "N0")},
      {"12.5\xE2\x80\xB0", ToString(0.0125, "0.0\xE2\x80\xB0")},
      {"1.2e-03", ToString(0.00123, "0.0e-00")},
      {".3", ToString(0.25, ".0")},
      {"minus 0.5", ToString(-0.5, "0.0;minus 0.0")},
  });
}

TEST(Format, FormatsThatTheNumberTextsUse) {
  ExpectAll({
      {"5.00e-1", Format("{0:F2}e{1}", 5.0f, -1LL)},
      {"5.0\xE6\xA5\xB5+-1", Format("{0:F1}{1}+{2}", 5.0f, "\xE6\xA5\xB5", -1LL)},
      {"2.50\xE6\xA5\xB5+9", Format("{0:F2}{1}+{2}", 2.5f, "\xE6\xA5\xB5", 9LL)},
      {"1.2K", Format("{0}{1}", ToString(1.2f, Format("N{0}", 1u)), "K")},
      {"12.34K", Format("{0}{1}", ToString(12.34f, Format("N{0}", 2u)), "K")},
      {"1.0e18", Format("{0}e{1}", ToString(1.0f, "N1"), 18LL)},
      {"1,000", Format("{0:N0}", 999.9f)},
      {"1235", Format("{0:F0}", 1234.5f)},
      {"1,234,567", Format("{0:#,0}", 1234567)},
  });
}

// Exponent form starts at different sizes for the two types: 1e9f already uses it, while the
// double 1e16 is still written out and 1e17 is not. Small values switch between 0.0001 and
// 0.00001. Negative zero keeps its sign here, unlike under F2.
TEST(Format, ShortestRoundTripText) {
  ExpectAll({
      {"0", ToString(0.0f)},
      {"-0", ToString(-0.0f)},
      {"0.1", ToString(0.1f)},
      {"0.3", ToString(0.3f)},
      {"1.5", ToString(1.5f)},
      {"-60", ToString(-60.0f)},
      {"100", ToString(100.0f)},
      {"16777216", ToString(16777216.0f)},
      {"123456790", ToString(123456790.0f)},
      {"1E+09", ToString(1e9f)},
      {"1E+20", ToString(1e20f)},
      {"0.0001", ToString(0.0001f)},
      {"1E-05", ToString(1e-5f)},
      {"1.1920929E-07", ToString(FLT_EPSILON)},
      {"3.4028235E+38", ToString(FLT_MAX)},
      {"1.1754944E-38", ToString(FLT_MIN)},
      {"1E-45", ToString(std::numeric_limits<float>::denorm_min())},
      {"NaN", ToString(std::numeric_limits<float>::quiet_NaN())},
      {"Infinity", ToString(std::numeric_limits<float>::infinity())},
      {"-Infinity", ToString(-std::numeric_limits<float>::infinity())},
      {"1.5", ToString(1.5f, "R")},
      {"1e+20", ToString(1e20f, "g")},
      {"0.30000000000000004", ToString(0.1 + 0.2)},
      {"1000000000000000", ToString(1e15)},
      {"10000000000000000", ToString(1e16)},
      {"1E+17", ToString(1e17)},
      {"1.2345678901234568E+17", ToString(123456789012345680.0)},
      {"1.7976931348623157E+308", ToString(DBL_MAX)},
      {"5E-324", ToString(std::numeric_limits<double>::denorm_min())},
      {"1.5 2.25", Format("{0} {1}", 1.5f, 2.25)},
  });
}

TEST(Format, ShortestTextReadsBackToTheSameBits) {
  // The seed is fixed, and the standard defines this generator's output, so a failure repeats with
  // the same values.
  std::mt19937_64 rng(20240601);
  for (int i = 0; i < 200000; ++i) {
    const auto bits = static_cast<std::uint32_t>(rng());
    // Random bits, not random values from a range, reach all sizes of exponent, subnormals
    // included.
    const float f = std::bit_cast<float>(bits);
    // A NaN has payload bits that the text "NaN" cannot carry, so its bits need not come back.
    if (std::isnan(f)) continue;
    const std::string text = ToString(f);
    // Comparing bits also tells -0 from 0, which == would treat as equal.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(ParseFloat(text)), bits) << text;
  }
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = rng();
    const double d = std::bit_cast<double>(bits);
    if (std::isnan(d)) continue;
    const std::string text = ToString(d);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(text)), bits) << text;
  }
}

namespace {

// "d.ddd…E±ddd" of |value| at `significant` digits, rounded half away from zero from
// the full exact expansion.
std::string ReferenceScientific(double value, int significant) {
  // A double has at most 767 significant decimal digits, so 800 places after the point give its
  // exact value. The text needs about 807 characters. to_chars adds no terminator, so one byte is
  // held back for the zero that atoi relies on below.
  char buffer[900];
  *std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 800).ptr = '\0';
  std::string digits;
  const char* p = buffer;
  // The value must be finite, since "inf" and "nan" contain no 'e' to end this loop.
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = std::atoi(p + 1);
  // The digits are exact, so the first dropped one settles the rounding: 5 or more means at least
  // half, and that goes away from zero.
  const bool up = digits[static_cast<std::size_t>(significant)] >= '5';
  digits.resize(static_cast<std::size_t>(significant));
  if (up) {
    int i = significant - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    // A negative index means that each kept digit was 9 and is now 0. For 9.996 at three digits,
    // 999 becomes 000, then 1000, then 100 with the exponent raised by one: 1.00E+001.
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  std::string out = value < 0 ? "-" : "";
  out += digits[0];
  out += '.';
  out += digits.substr(1);
  char e[16];
  // The sign is written separately so that %03d pads the bare magnitude, matching the E format: 4
  // becomes E+004.
  std::snprintf(e, sizeof e, "E%c%03d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return out + e;
}

}  // namespace

TEST(Format, SignificantDigitRoundingMatchesTheExactExpansion) {
  std::mt19937_64 rng(99);
  for (int i = 0; i < 20000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    // Infinities and NaNs must be left out because ReferenceScientific cannot handle them.
    if (!std::isfinite(f) || f == 0) continue;
    // E6 has one digit before the point and six after, so it shows the full seven digits and no
    // second rounding can blur the comparison. E14 does the same for the fifteen digits of a
    // double.
    ASSERT_EQ(ToString(f, "E6"), ReferenceScientific(f, 7)) << ToString(f);
  }
  for (int i = 0; i < 20000; ++i) {
    const double d = std::bit_cast<double>(rng());
    if (!std::isfinite(d) || d == 0) continue;
    ASSERT_EQ(ToString(d, "E14"), ReferenceScientific(d, 15)) << ToString(d);
  }
  // Ties at the eighth digit round away from zero.
  EXPECT_EQ(ToString(1234567.5f, "E6"), "1.234568E+006");
  // The last kept digit is even here, so half to even would stay at 1234568. The tie above cannot
  // tell the two rules apart, as both lead to 1234568.
  EXPECT_EQ(ToString(1234568.5f, "E6"), "1.234569E+006");
  EXPECT_EQ(ToString(1234568.5f, "F0"), "1234569");
}
