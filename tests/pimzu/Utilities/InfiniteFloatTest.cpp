/*
 * Checks a number type that holds a float mantissa and a 64-bit power of ten, so one value can
 * have several shapes. Most tests build values through F or the constructors, run an operation and
 * compare the held mantissa and exponent through ExpectHeld, with a log capture open where
 * warnings matter. The random tests at the end widen operands and results to long double with
 * AsLongDouble and judge the error there, or check the shape with InNormalForm. The text test
 * against ReferenceText compares two independent ways of building the same string.
 */
#include "pimzu/Utilities/InfiniteFloat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/FloatExtentions.h"

namespace {

using engine::LogLevel;
using engine::ScopedLogCapture;

constexpr float kInf = std::numeric_limits<float>::infinity();

InfiniteFloat F(float f) { return InfiniteFloat(f); }

// The held mantissa and exponent, within a relative tolerance on the mantissa.
void ExpectHeld(const InfiniteFloat& x, float value, std::int64_t index, float rel = 1e-6f) {
  // The exponent is compared exactly, so an equal value held in another shape fails. The small
  // constant in the next check leaves a nonzero tolerance when the expected mantissa is 0 or rel
  // is 0.
  EXPECT_EQ(x.Index(), index) << "value " << x.Value();
  EXPECT_NEAR(x.Value(), value, std::fabs(value) * rel + 1e-30f) << "index " << x.Index();
}

long double AsLongDouble(const InfiniteFloat& x) {
  return static_cast<long double>(x.Value()) * std::pow(10.0L, static_cast<long double>(x.Index()));
}

// Above 1 the exponent moves in threes and the mantissa runs up to 1000, so 12345 is 12.345 at 3.
// Below 1 the exponent moves in ones and the mantissa stays under 10, so 0.05 is 5 at -2. Zero is
// accepted only at exponent 0.
bool InNormalForm(const InfiniteFloat& x) {
  const float a = std::fabs(x.Value());
  if (a == 0) return x.Index() == 0;
  if (x.Index() > 0) return x.Index() % 3 == 0 && a >= 1 && a < 1000;
  if (x.Index() == 0) return a >= 1 && a < 1000;
  return a >= 1 && a < 10;
}

TEST(InfiniteFloatTest, ConstructorsNormalise) {
  struct Case {
    const char* name;
    InfiniteFloat x;
    float value;
    std::int64_t index;
  };
  // The two ways in can hold one value differently. 500000e-2 is 5000 at exponent 0 from
  // CreateInstance but 5 at exponent 3 from the constructor, so the table fixes the shape as well
  // as the value.
  const Case cases[] = {
      {"1234.5", F(1234.5f), 1.2345f, 3},
      {"1e5 via exponent", InfiniteFloat(1.0f, 5), 100.0f, 3},
      {"0.5e-1", InfiniteFloat(0.5f, -1), 5.0f, -2},
      {"5e-4", InfiniteFloat(5.0f, -4), 5.0f, -4},
      {"CreateInstance 5e-4", InfiniteFloat::CreateInstance(5.0f, -4), 5.0f, -4},
      // Without the remainder step the exponent leaves the multiples of three.
      {"CreateInstance 500000e-2", InfiniteFloat::CreateInstance(500000.0f, -2), 5000.0f, 0},
      {"constructor 500000e-2", InfiniteFloat(500000.0f, -2), 5.0f, 3},
      {"CreateInstance 5e8e-1", InfiniteFloat::CreateInstance(5e8f, -1), 50000.0f, 3},
      {"largest ulong", InfiniteFloat(std::numeric_limits<std::uint64_t>::max()), 18.446745f, 18},
      {"1e9 whole", InfiniteFloat(std::uint64_t{1000000000}), 1.0000001f, 9},
      {"123456789012 drops 012", InfiniteFloat(std::uint64_t{123456789012}), 123.4568f, 9},
      {"zero forgets its exponent", InfiniteFloat::CreateInstance(0.0f, 42), 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectHeld(c.x, c.value, c.index);
  }
  // Zero and negative zero compare equal, so ExpectHeld cannot tell them apart and the sign bit is
  // read directly.
  EXPECT_TRUE(std::signbit(F(-0.0f).Value()));
  // Exactly 1e9 is converted whole; 0.001 is not exactly a thousandth.
  EXPECT_EQ(InfiniteFloat(std::uint64_t{1000000000}).Value(), 1e9f * 0.001f * 0.001f * 0.001f);
}

TEST(InfiniteFloatTest, NonFiniteMantissasWarnAndCountAsOne) {
  struct Case {
    const char* name;
    // A function and not a value, because the warning is logged while the number is made. It has
    // to be made inside the loop, after that case's capture has opened.
    InfiniteFloat (*make)();
    const char* warning;
    float value;
    std::int64_t index;
  };
  // Only the mantissa is replaced by 1; the exponent of the operation stays. 5000 / Zero divides 5
  // by 0 at exponent 3 - 0, which leaves 1 at exponent 3. A non-finite double operand counts as 1
  // itself, so 5 comes back unchanged.
  const Case cases[] = {
      {"infinite float", [] { return F(kInf); }, "float value is Infinity.", 1.0f, 0},
      {"NaN at exponent 6", [] { return InfiniteFloat(std::nanf(""), 6); }, "float value is NaN.", 1.0f, 6},
      {"5e3 / Zero", [] { return F(5000.0f) / InfiniteFloat::Zero(); }, "float value is Infinity.", 1.0f, 3},
      {"Zero / Zero", [] { return InfiniteFloat::Zero() / InfiniteFloat::Zero(); }, "float value is NaN.", 1.0f, 0},
      {"times infinite double", [] { return F(5.0f) * std::numeric_limits<double>::infinity(); },
       "double value is Infinity.", 5.0f, 0},
      {"by NaN double", [] { return F(5.0f) / std::nan(""); }, "double value is NaN.", 5.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    ExpectHeld(c.make(), c.value, c.index);
    EXPECT_EQ(log->Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
  }
}

TEST(InfiniteFloatTest, Arithmetic) {
  ScopedLogCapture log;
  // Held as 100 at exponent 48, since 50 is not a multiple of three. The sums below expect that
  // shape.
  const InfiniteFloat big(1.0f, 50);
  ExpectHeld(big + 1.0f, 100.0f, 48);  // the 1 vanishes
  ExpectHeld(big + F(1.0f), 100.0f, 48);
  ExpectHeld(F(1000.0f) - F(1000.0f), 0.0f, 0);
  ExpectHeld(F(1234.5f) + F(5.5f), 1.24f, 3);
  ExpectHeld(F(2.0f) - F(5000.0f), -4.998f, 3);
  ExpectHeld(F(3.0f) - big, -100.0f, 48);
  ExpectHeld(F(4000.0f) * F(3000.0f), 12.0f, 6);
  // 0.125 lies below 1, so it takes the one-digit form, 1.25 at exponent -1.
  ExpectHeld(F(1.0f) / F(8.0f), 1.25f, -1);
  ExpectHeld(3.0f - F(0.5f), 2.5f, 0);
  ExpectHeld(2.0f / F(4000.0f), 5.0f, -4);
  ExpectHeld(F(7.0f) * 1e300, 7.0f, 300);  // the double never passes through a float
  ExpectHeld(F(7.0f) / 1e-300, 7.0f, 300);
  ExpectHeld(1e300 / F(2.0f), 500.0f, 297, 1e-5f);
  // An infinite mantissa warns, so a 1e300 operand narrowed to float on the way would show up
  // here.
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

// A float meets a number far below 1: the scale factor 10^50 overflows a float, so the float
// is aligned as a large number instead of turning the sum into a warning.
TEST(InfiniteFloatTest, FloatOperandAgainstTinyPower) {
  ScopedLogCapture log;
  const InfiniteFloat tiny(5.0f, -50);
  ExpectHeld(tiny + 1.0f, 1.0f, 0);
  ExpectHeld(1.0f + tiny, 1.0f, 0);
  ExpectHeld(tiny - 1.0f, -1.0f, 0);
  ExpectHeld(1.0f - tiny, 1.0f, 0);
  // Aligning the tiny number to the exponent of a zero float would lose it; the result has to keep
  // exponent -50.
  ExpectHeld(tiny + 0.0f, 5.0f, -50);
  ExpectHeld(tiny - 0.0f, 5.0f, -50);
  ExpectHeld(InfiniteFloat(5.0f, -30) + 1e10f, 10.0f, 9);  // 1e30 × 1e10 overflows too
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

// Zero has exponent 0; a tiny operand aligned to it must not vanish.
TEST(InfiniteFloatTest, ZeroOperandKeepsTheOther) {
  const InfiniteFloat tiny(5.0f, -50);
  ExpectHeld(InfiniteFloat::Zero() + tiny, 5.0f, -50);
  ExpectHeld(tiny + InfiniteFloat::Zero(), 5.0f, -50);
  ExpectHeld(InfiniteFloat::Zero() - tiny, -5.0f, -50);
  ExpectHeld(tiny - InfiniteFloat::Zero(), 5.0f, -50);
  ExpectHeld(InfiniteFloat::Lerp(InfiniteFloat::Zero(), tiny, 0.5f), 2.5f, -50);
  // The mantissa comparisons above would accept a negative zero, so the sign of Zero - Zero is
  // checked by itself.
  EXPECT_FALSE(std::signbit((InfiniteFloat::Zero() - InfiniteFloat::Zero()).Value()));
}

TEST(InfiniteFloatTest, Comparisons) {
  const InfiniteFloat zero = InfiniteFloat::Zero();
  const InfiniteFloat tiny(5.0f, -50);
  const InfiniteFloat negTiny(-5.0f, -50);
  struct Case {
    const char* name;
    bool got;
    bool want;
  };
  // Neither part orders two numbers alone. -5000 is held as -5 at exponent 3, a higher exponent
  // than that of 2, yet it is the smaller; 1000 is held as 1 at exponent 3 and is above 999 at
  // exponent 0 despite the smaller mantissa.
  const Case cases[] = {
      {"-5000 < 2", F(-5000.0f) < F(2.0f), true},
      {"2 > -5000", F(2.0f) > F(-5000.0f), true},
      {"Zero < 0.5f", zero < 0.5f, true},
      {"Zero < 0.5", zero < F(0.5f), true},
      {"999 < 1000", F(999.0f) < F(1000.0f), true},
      {"1000 < 5e6", F(1000.0f) < F(5e6f), true},
      {"5e6 >= 1000", F(5e6f) >= F(1000.0f), true},
      {"same exponent by mantissa", F(1500.0f) < F(2500.0f), true},
      {"equal <=", F(1500.0f) <= F(1500.0f), true},
      {"equal <", F(1500.0f) < F(1500.0f), false},
      {"float left", 3.0f < F(4000.0f), true},
      {"float right", F(4000.0f) > 3999.0f, true},
      {"1e50 > largest float", InfiniteFloat(1.0f, 50) > std::numeric_limits<float>::max(), true},
      {"-1e50 < -1", InfiniteFloat(-1.0f, 50) < -1.0f, true},
      // Against zero, at powers where the other operand's scale factor over- or underflows.
      {"tiny > Zero", tiny > zero, true},
      {"Zero < tiny", zero < tiny, true},
      {"tiny > 0f", tiny > 0.0f, true},
      {"0f < tiny", 0.0f < tiny, true},
      {"tiny >= 0f", tiny >= 0.0f, true},
      {"tiny <= 0f", tiny <= 0.0f, false},
      {"negTiny < Zero", negTiny < zero, true},
      {"negTiny < 0f", negTiny < 0.0f, true},
      {"negTiny > 0f", negTiny > 0.0f, false},
      {"tiny < 1f", tiny < 1.0f, true},
      {"tiny > -1f", tiny > -1.0f, true},
      {"Zero <= Zero", zero <= zero, true},
      {"Zero < Zero", zero < zero, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(InfiniteFloatTest, Lerp) {
  // 1000 + 1999000 × 0.5 = 1000500, held as 1.0005 at exponent 6.
  ExpectHeld(InfiniteFloat::Lerp(F(1000.0f), F(2000000.0f), 0.5f), 1.0005f, 6);
  // The weight is not clamped to 1: 0 + 100 × 1.5 = 150.
  ExpectHeld(InfiniteFloat::Lerp(InfiniteFloat::Zero(), F(100.0f), 1.5f), 150.0f, 0);
  // Even at weight 0 the start does not come back as it was held. 5000 at exponent 0 leaves as 5
  // at exponent 3.
  ExpectHeld(InfiniteFloat::Lerp(InfiniteFloat::CreateInstance(500000.0f, -2), F(9.0f), 0.0f), 5.0f, 3);
}

TEST(InfiniteFloatTest, Conversions) {
  EXPECT_EQ(F(1.5e9f).ToULong(), 1500000000u);
  EXPECT_EQ(InfiniteFloat(1.0f, 21).ToULong(), 3875820019684212736u);  // 10^21 mod 2^64
  // A negative value is converted as a signed integer first and then wraps, so -5 becomes 2^64 -
  // 5.
  EXPECT_EQ(F(-5.0f).ToULong(), static_cast<std::uint64_t>(std::int64_t{-5}));
  EXPECT_EQ(F(0.75f).ToULong(), 0u);
  // Ten to a huge power is 0 modulo 2^64 long before the exponent runs out.
  const auto start = std::chrono::steady_clock::now();
  // 10^k contains the factor 2^k, so the result is 0 from k = 64 on. A loop that took all 2^60
  // steps would not finish, which the time limit below turns into a failure.
  EXPECT_EQ(InfiniteFloat(1.0f, std::int64_t{1} << 60).ToULong(), 0u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

  EXPECT_FLOAT_EQ(F(1234.5f).ToFloat(), 1234.5f);
  // Leaving the float range gives an infinity of the same sign, or 0 at the small end.
  EXPECT_EQ(InfiniteFloat(1.0f, 60).ToFloat(), kInf);
  EXPECT_EQ(InfiniteFloat(-1.0f, 60).ToFloat(), -kInf);
  EXPECT_EQ(InfiniteFloat(1.0f, -60).ToFloat(), 0.0f);
}

TEST(InfiniteFloatTest, XmlRoundTrip) {
  const InfiniteFloat samples[] = {F(1234.5f), InfiniteFloat(-2.5f, 60), F(0.05f), InfiniteFloat::CreateInstance(500000.0f, -2),
                                   InfiniteFloat::Zero()};
  for (const InfiniteFloat& x : samples) {
    const std::string xml = XmlRecord::ToXml(x);
    const std::optional<InfiniteFloat> back = XmlRecord::FromXml<InfiniteFloat>(xml);
    // Stops the test before back is dereferenced, which an empty optional does not allow.
    ASSERT_TRUE(back.has_value()) << xml;
    EXPECT_EQ(back->Value(), x.Value()) << xml;  // held as it was, other shapes included
    EXPECT_EQ(back->Index(), x.Index()) << xml;
  }
  // A round trip alone would still pass if writer and reader changed together. This pins the
  // element names, their order and the indentation of the stored text.
  EXPECT_NE(XmlRecord::ToXml(InfiniteFloat(-2.5f, 60)).find("<value>-2.5</value>\n  <index>60</index>"), std::string::npos);
}

// The power table must be the engine's single-precision power exactly.
TEST(InfiniteFloatTest, PowersOfTenAreTheEnginesPower) {
  // A mantissa of 1 leaves the bare power as the result, so the comparison can be exact. The range
  // runs past the smallest subnormal float, about 1.4e-45, where both sides are 0.
  for (int k = -50; k <= 0; ++k)
    EXPECT_EQ(InfiniteFloat::CreateInstance(1.0f, k).ToFloat(), engine::Mathf::Pow(10.0f, static_cast<float>(k))) << k;
  // Steps of three, because only those exponents keep the mantissa at 1; 10^4 would be held as 10
  // at exponent 3. The last step, 10^39, is beyond the largest float and both sides are infinite.
  for (int k = 3; k <= 39; k += 3)
    EXPECT_EQ(InfiniteFloat::CreateInstance(1.0f, k).ToFloat(), engine::Mathf::Pow(10.0f, static_cast<float>(k))) << k;
}

TEST(InfiniteFloatTest, MathFunctions) {
  // Opened before the table because the cases are computed while it is being filled. Log of Zero
  // and Sqrt of -4 have to give their results without a warning.
  ScopedLogCapture log;
  struct Case {
    const char* name;
    InfiniteFloat got;
    float value;
    std::int64_t index;
    float rel;
  };
  // The expected values are those the type yields, not the exact mathematical ones. Log 8 is
  // 2.08954 where ln 8 is 2.07944, and with Log 2 at about 0.7032 the root of 2 becomes
  // exp(0.3516), about 1.4214. A more exact Log would change these rows.
  const Case cases[] = {
      {"2^10", F(2.0f).Pow(10), 1.024f, 3, 1e-6f},
      {"5^0", F(5.0f).Pow(0), 1.0f, 0, 0},
      {"2^-2", F(2.0f).Pow(-2), 2.5f, -1, 1e-6f},
      {"10^100", F(10.0f).Pow(100), 10.0f, 99, 1e-5f},
      {"Log 1", InfiniteFloat::One().Log(), 0.0f, 0, 0},
      {"Log 0.5", F(0.5f).Log(), -6.931471f, -1, 1e-5f},
      {"Log 8", F(8.0f).Log(), 2.08954f, 0, 1e-5f},
      {"Log 1e6", F(1e6f).Log(), 13.8156f, 0, 1e-5f},
      {"Log Zero", InfiniteFloat::Zero().Log(), -4.4792f, 0, 1e-4f},
      {"Exp Zero", InfiniteFloat::Zero().Exp(), 1.0f, 0, 0},
      {"Exp 1", F(1.0f).Exp(), 2.718282f, 0, 1e-6f},
      {"Exp 10", F(10.0f).Exp(), 22.02646f, 3, 1e-5f},
      {"Exp -1", F(-1.0f).Exp(), 3.678794f, -1, 1e-5f},
      {"Sqrt 1000", F(1000.0f).Sqrt(), 31.622776f, 0, 1e-6f},
      {"Sqrt 1e6", F(1e6f).Sqrt(), 1.0f, 3, 1e-6f},
      {"Sqrt 0.01 (held as 9.9999998e-3)", F(0.01f).Sqrt(), 9.999999f, -2, 1e-6f},
      {"Sqrt -4", F(-4.0f).Sqrt(), 0.0f, 0, 0},
      {"0!", InfiniteFloat::Factorial(0), 1.0f, 0, 0},
      {"10!", InfiniteFloat::Factorial(10), 3.6288f, 6, 1e-6f},
      {"100!", InfiniteFloat::Factorial(100), 93.3264f, 156, 1e-5f},
      {"100^1.5", F(100.0f).Pow(1.5f), 1.0000004f, 3, 1e-5f},
      {"2^0.5 (Log 2 is about 0.7032)", F(2.0f).Pow(0.5f), 1.42137f, 0, 1e-5f},
      {"Floor 1234.56", F(1234.56f).Floor(), 1.234f, 3, 1e-6f},
      {"Floor 0.5", F(0.5f).Floor(), 0.0f, 0, 0},
      {"Floor -0.5", F(-0.5f).Floor(), -1.0f, 0, 0},
      {"Floor 1.5e6", F(1.5e6f).Floor(), 1.5f, 6, 1e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectHeld(c.got, c.value, c.index, c.rel);
  }
  // Rounds toward negative infinity, not toward zero.
  EXPECT_EQ(F(-2.5f).FloorToInt(), -3);
  EXPECT_EQ(InfiniteFloat(1.0f, 9).FloorToInt(), 1000000000);
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

// Values past the int range saturate, +infinity included (it does not come out as the
// smallest int).
TEST(InfiniteFloatTest, FloorToIntSaturates) {
  // 3e9 still fits a float but not an int; 10^40 in the next check fits neither, so it covers the
  // infinite case.
  EXPECT_EQ(F(3e9f).FloorToInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(InfiniteFloat(1.0f, 40).FloorToInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(InfiniteFloat(-1.0f, 40).FloorToInt(), std::numeric_limits<int>::min());
}

// Loops that follow the exponent or a fixed point end in bounded time.
TEST(InfiniteFloatTest, LongLoopsEndEarly) {
  ScopedLogCapture log;
  const auto start = std::chrono::steady_clock::now();
  // Both extreme int powers are tried. The smallest int has no positive counterpart in an int, so
  // a plain negation of the power would overflow.
  ExpectHeld(InfiniteFloat::One().Pow(std::numeric_limits<int>::max()), 1.0f, 0);
  ExpectHeld(InfiniteFloat::Zero().Pow(std::numeric_limits<int>::min()), 1.0f, 0);  // 1 ÷ 0, as the type does
  const InfiniteFloat huge(1.0f, std::int64_t{1} << 50);
  const float ln = huge.Log().ToFloat();
  EXPECT_NEAR(ln, static_cast<float>(std::ldexp(1.0, 50) * std::log(10.0)), 1e-6 * ln);
  // Ten below the largest exponent there is. Its logarithm is about 9.22e18 × 2.3026 = 2.12e19,
  // just above the bound that follows.
  const InfiniteFloat largest(5.0f, std::numeric_limits<std::int64_t>::max() - 10);
  EXPECT_GT(largest.Log().ToFloat(), 2e19f);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // Below the direct form's threshold the halving count is counted and meets it smoothly.
  const float a = InfiniteFloat(1.0f, 2999).Log().ToFloat();
  const float b = InfiniteFloat(1.0f, 3003).Log().ToFloat();
  // The two exponents are four decades apart, so the logarithms differ by 4 × 2.3026 = 9.2103. A
  // jump between the two ways of computing them would break this.
  EXPECT_NEAR(b - a, 4 * std::log(10.0f), 0.01f);
}

TEST(InfiniteFloatTest, TextForms) {
  struct Case {
    const char* name;
    InfiniteFloat x;
    const char* text;
    // While no unit is shown, the Int forms round to a whole number where the plain forms cut:
    // 12.96 gives 13 against 12.9. Once a unit appears both read alike.
    const char* textInt;
    const char* chinese;
    const char* chineseInt;
  };
  const Case cases[] = {
      {"0", InfiniteFloat::Zero(), "0.0", "0", "0.0", "0"},
      {"0.5", F(0.5f), "5.00e-1", "0", "5.0極+-1", "0"},
      {"0.05", F(0.05f), "5.00e-2", "0", "5.0極+-2", "0"},
      {"12.96", F(12.96f), "12.9", "13", "12.9", "13"},
      {"999", F(999.0f), "999.0", "999", "999.0", "999"},
      {"999.9", F(999.9f), "999.9", "1,000", "999.9", "1000"},
      {"1234.5", F(1234.5f), "1.2K", "1.2K", "1234.5", "1235"},
      {"5000", F(5000.0f), "5.0K", "5.0K", "5000.0", "5000"},
      {"12345", F(12345.0f), "12.3K", "12.3K", "1.2万", "1.2万"},
      {"99999", F(99999.0f), "99.9K", "99.9K", "9.9万", "9.9万"},
      {"123456789", F(123456789.0f), "123.4M", "123.4M", "1.2億", "1.2億"},
      {"1e15", InfiniteFloat(1.0f, 15), "1.0Q", "1.0Q", "1000.0兆", "1000.0兆"},
      {"1e16", InfiniteFloat(1.0f, 16), "10.0Q", "10.0Q", "1.0京", "1.0京"},
      {"1e18", InfiniteFloat(1.0f, 18), "1.0e18", "1.0e18", "100.0京", "100.0京"},
      {"1e48", InfiniteFloat(1.0f, 48), "1.0e48", "1.0e48", "1.0極", "1.0極"},
      {"1e51", InfiniteFloat(1.0f, 51), "1.0e51", "1.0e51", "1000.0極", "1000.0極"},
      {"1e52", InfiniteFloat(1.0f, 52), "1.0e52", "1.0e52", "1.00極+1", "1.00極+1"},
      {"2.5e60", InfiniteFloat(2.5f, 60), "2.5e60", "2.5e60", "2.50極+9", "2.50極+9"},
      // Negative mantissas are cut toward zero, as positive ones are.
      {"-1234.5", F(-1234.5f), "-1.2K", "-1.2K", "-1234.5", "-1235"},
      {"-0.5", F(-0.5f), "-5.00e-1", "0", "-5.0極+-1", "0"},
      {"-12.96", F(-12.96f), "-12.9", "-13", "-12.9", "-13"},
      {"-123456789", F(-123456789.0f), "-123.4M", "-123.4M", "-1.2億", "-1.2億"},
      {"-2.5e60", InfiniteFloat(-2.5f, 60), "-2.5e60", "-2.5e60", "-2.50極+9", "-2.50極+9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.x.ToString(), c.text);
    EXPECT_EQ(c.x.ToStringInt(1, 3), c.textInt);
    EXPECT_EQ(c.x.ToChineseNumerals(), c.chinese);
    EXPECT_EQ(c.x.ToChineseNumeralsInt(), c.chineseInt);
  }
  // 12.345 is cut to two decimals, giving 12.34.
  EXPECT_EQ(F(12345.0f).ToString(2, 3), "12.34K");
  EXPECT_EQ(F(999.0f).ToString(1, 0), "999.0");
  // The unit follows the held exponent, here 0, and not the size of the number. The same value
  // held as 5 at exponent 3 reads 5.0K.
  EXPECT_EQ(InfiniteFloat::CreateInstance(500000.0f, -2).ToString(), "5,000.0");
  EXPECT_EQ(F(1234.5f).ToString(std::vector<std::string>{"", "k"}), "1.2k");
  // Exponent 6 asks for the third unit and the list has two, so the exponent form takes over.
  EXPECT_EQ(InfiniteFloat(1.0f, 6).ToString(std::vector<std::string>{"", "k"}), "1.0e6");
  EXPECT_EQ(F(12345.0f).ToChineseNumerals({"", "W"}, "X"), "1.2W");
  EXPECT_EQ(InfiniteFloat(1.0f, 9).ToChineseNumeralsInt({"", "W"}, "X"), "1.00X+-42");
  // Below 1 there is no unit to show: the exponent form, whatever minIndex lets through.
  EXPECT_EQ(F(0.0078125f).ToString(1, -3), "7.8e-3");
  // Exponent -2 is not below minIndex, so the one decimal asked for is used and not the fixed two
  // of 5.00e-1. 6.25 is cut to 6.2.
  EXPECT_EQ(F(0.0625f).ToString(1, -3), "6.2e-2");
}

// ---- properties over random values ----

class InfiniteFloatRandom : public ::testing::Test {
 protected:
  // The fixed seed makes a failure repeatable with the same build. The standard leaves the
  // distributions' algorithms open, so another library may draw other values.
  std::mt19937_64 rng{20240601};
  InfiniteFloat Next(int minExp, int maxExp) {
    std::uniform_real_distribution<float> mant(1.0f, 10.0f);
    std::uniform_int_distribution<int> exp(minExp, maxExp);
    // About one number in eight is negative. The constructor then normalises, so Index() can be up
    // to two below the exponent drawn: 5e4 becomes 50 at exponent 3.
    const float sign = (rng() & 7) == 0 ? -1.0f : 1.0f;
    return InfiniteFloat(sign * mant(rng), exp(rng));
  }
};

// Operations between large numbers keep the normal form. A float operand can leave the
// documented other shape (a mantissa up to 100000 at exponent 0 or above), still with the
// right value.
TEST_F(InfiniteFloatRandom, OperationsKeepTheNormalForm) {
  ScopedLogCapture log;
  for (int n = 0; n < 20000; ++n) {
    const InfiniteFloat a = Next(-40, 300), b = Next(-40, 300);
    // Between 2^-40 and 1000 × 2^39, and not zero, so the divisions by f below are defined.
    const float f = std::ldexp(static_cast<float>(rng() % 1000) + 1.0f, static_cast<int>(rng() % 80) - 40);
    const InfiniteFloat results[] = {a, a + b, a - b, a * b, a / b};
    for (const InfiniteFloat& r : results) {
      ASSERT_TRUE(InNormalForm(r)) << r.Value() << "e" << r.Index() << " from " << a.Value() << "e" << a.Index()
                                   << ", " << b.Value() << "e" << b.Index() << ", " << f;
    }
    const long double da = AsLongDouble(a), df = f;
    // The error is measured against the larger operand, not the result: when the two nearly
    // cancel, the difference is small and its relative error has no useful bound.
    const long double scale = std::max(std::fabs(da), std::fabs(df));
    // A few single-precision roundings: the scale factor, the sum and the thousandth steps.
    ASSERT_LE(std::fabs(AsLongDouble(a + f) - (da + df)), 1e-6L * scale);
    ASSERT_LE(std::fabs(AsLongDouble(a - f) - (da - df)), 1e-6L * scale);
    ASSERT_LE(std::fabs(AsLongDouble(f - a) - (df - da)), 1e-6L * scale);
    // a can reach 10^301 and f about 5.5e14, so their product may exceed a double. The ratio is
    // therefore formed in long double and narrowed only once it is near 1.
    ASSERT_NEAR(static_cast<double>(AsLongDouble(a * f) / (da * df)), 1.0, 1e-6);
    ASSERT_NEAR(static_cast<double>(AsLongDouble(a / f) / (da / df)), 1.0, 1e-6);
    ASSERT_NEAR(static_cast<double>(AsLongDouble(f / a) / (df / da)), 1.0, 1e-6);
    for (const InfiniteFloat& r : {a + f, a - f, f - a, a * f, a / f, f / a}) ASSERT_LT(std::fabs(r.Value()), 100000.0f);
  }
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(InfiniteFloatRandom, AddThenSubtractComesBack) {
  for (int n = 0; n < 20000; ++n) {
    const InfiniteFloat a = Next(-30, 30);
    const InfiniteFloat b = Next(static_cast<int>(a.Index()) - 3, static_cast<int>(a.Index()) + 3);
    const long double want = AsLongDouble(a);
    const long double got = AsLongDouble(a + b - b);
    // When b is a thousand times a, rounding the sum costs a about three digits. The tolerance
    // therefore scales with the larger of the two.
    const long double scale = std::max(std::fabs(want), std::fabs(AsLongDouble(b)));
    ASSERT_LE(std::fabs(got - want), 4e-7L * scale) << a.Value() << "e" << a.Index() << " " << b.Value() << "e" << b.Index();
  }
}

TEST_F(InfiniteFloatRandom, OrderingFollowsTheValue) {
  for (int n = 0; n < 20000; ++n) {
    const InfiniteFloat a = Next(-40, 40), b = (n % 4 == 0) ? a * 1.0000005f : Next(-40, 40);
    const long double da = AsLongDouble(a), db = AsLongDouble(b);
    if (std::fabs(da - db) <= 1e-6L * std::max(std::fabs(da), std::fabs(db))) continue;  // within float error
    ASSERT_EQ(a < b, da < db) << a.Value() << "e" << a.Index() << " " << b.Value() << "e" << b.Index();
    ASSERT_EQ(a > b, da > db);
    // Pairs of nearly equal value were skipped above, so <= and < must agree here.
    ASSERT_EQ(a <= b, da < db);
    const float fb = static_cast<float>(db);
    // b can exceed the float range, so infinity and zero are left out. The expected side uses fb
    // and not db, because narrowing to a subnormal float can shift the value noticeably.
    if (std::isfinite(fb) && fb != 0) {
      ASSERT_EQ(a < fb, da < static_cast<long double>(fb));
    }
  }
}

TEST_F(InfiniteFloatRandom, MultiplyAndDivideFollowTheValue) {
  for (int n = 0; n < 20000; ++n) {
    const InfiniteFloat a = Next(-20, 20), b = Next(-20, 20);
    const long double da = AsLongDouble(a), db = AsLongDouble(b);
    ASSERT_NEAR(static_cast<double>(AsLongDouble(a * b) / (da * db)), 1.0, 5e-7);
    ASSERT_NEAR(static_cast<double>(AsLongDouble(a / b) / (da / db)), 1.0, 5e-7);
  }
}

// The short text spelled out with the general numeric formats, mantissas cut toward zero.
std::string ReferenceText(const InfiniteFloat& x, std::uint32_t d, int minIndex) {
  // Floor on a negative number would move away from zero, turning -12.96 into -13.0 at one
  // decimal. Cutting the magnitude and restoring the sign gives -12.9.
  auto cut = [](float v, std::uint32_t k) {
    return v < 0 ? -FloatExtentions::Floor(-v, k) : FloatExtentions::Floor(v, k);
  };
  const std::string n = engine::Format("N{0}", d);
  float m = x.Value();
  std::int64_t e = x.Index();
  // Finds the exponent the number would have with one digit before the point, whatever its shape.
  // 5000 at exponent 0 becomes 5 at exponent 3, and that is what minIndex is compared with.
  while (m >= 10.0f || m <= -10.0f) {
    m *= 0.1f;
    ++e;
  }
  if (e < minIndex) {
    if (x.Index() < 0) return engine::Format("{0:F2}e{1}", cut(x.Value(), 2), x.Index());
    return engine::ToString(cut(x.Value() * engine::Mathf::Pow(10.0f, static_cast<float>(x.Index())), d), n);
  }
  // Integer division truncates toward zero, so exponents -1 and -2 also give 0. The sign test in
  // the next condition keeps them from picking the first unit.
  const std::int64_t q = x.Index() / 3;
  if (x.Index() >= 0 && q < static_cast<std::int64_t>(InfiniteFloat::unit.size()))
    return engine::ToString(cut(x.Value(), d), n) + InfiniteFloat::unit[static_cast<std::size_t>(q)];
  return engine::Format("{0}e{1}", engine::ToString(cut(m, d), n), e);
}

TEST_F(InfiniteFloatRandom, ShortTextMatchesTheNumericFormats) {
  std::uniform_int_distribution<int> decimals(0, 3);
  for (int n = 0; n < 30000; ++n) {
    InfiniteFloat x = Next(-12, 30);
    // Multiplying the mantissa by 1000 and lowering the exponent by one makes shapes the
    // constructor would not leave, such as a four-digit mantissa.
    if (n % 5 == 0) x = InfiniteFloat::CreateInstance(x.Value() * 1000.0f, x.Index() - 1);  // other shapes too
    // Multiples of 1/8 from -125000 up to just under 125000, which cover plain numbers and the
    // change to the first unit.
    if (n % 7 == 0) x = InfiniteFloat(static_cast<float>(rng() % 2000000) / 8.0f - 125000.0f);
    const std::uint32_t d = static_cast<std::uint32_t>(decimals(rng));
    const int minIndex = (n % 3) * 3;
    ASSERT_EQ(x.ToString(d, minIndex), ReferenceText(x, d, minIndex)) << x.Value() << "e" << x.Index() << " d " << d;
  }
}

}  // namespace
