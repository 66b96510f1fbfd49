/*
 * Pins the results of the numeric helpers at the edges of each type, where plain C++ would be
 * undefined or depend on the types involved. There are four families: casts that clamp, arithmetic
 * that wraps, shifts that mask their count, and arithmetic that throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Numeric.h"

using namespace engine;

namespace {
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
}  // namespace

TEST(Numeric, SaturatingCastFloatToInt) {
  struct Case {
    float in;
    int out;
  };
  // NaN gives 0, and fractions are cut toward zero. 2147483648 is 2^31, the first float above the
  // int range, so it clamps; 2147483520 is the largest float below it and must come through
  // unchanged.
  const Case cases[] = {
      {kNaNf, 0},
      {kInff, kIntMax},
      {-kInff, kIntMin},
      {2147483648.0f, kIntMax},
      {-2147483648.0f, kIntMin},
      {2147483520.0f, 2147483520},
      {1e20f, kIntMax},
      {-1e20f, kIntMin},
      {1.9f, 1},
      {-1.9f, -1},
      {-0.5f, 0},
      {0.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingCast<int>(c.in), c.out) << c.in;
}

TEST(Numeric, SaturatingCastOtherWidths) {
  EXPECT_EQ(SaturatingCast<std::uint8_t>(-1.0f), 0);
  // The fraction is cut before the limit matters: 255.9 still fits as 255, while 256 is clamped.
  EXPECT_EQ(SaturatingCast<std::uint8_t>(255.9f), 255);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(256.0f), 255);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(kNaNf), 0);
  EXPECT_EQ(SaturatingCast<std::int16_t>(-40000.0), -32768);
  EXPECT_EQ(SaturatingCast<std::uint32_t>(4294967295.0), 4294967295u);
  EXPECT_EQ(SaturatingCast<std::uint32_t>(4294967296.0), 4294967295u);
  // 2^63 is the first double above int64's range; the largest double below it must survive.
  EXPECT_EQ(SaturatingCast<std::int64_t>(9223372036854775808.0), kI64Max);
  EXPECT_EQ(SaturatingCast<std::int64_t>(9223372036854774784.0), 9223372036854774784LL);
  EXPECT_EQ(SaturatingCast<std::int64_t>(-9.3e18), kI64Min);
  EXPECT_EQ(SaturatingCast<std::uint64_t>(1.9e19), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(SaturatingCast<int>(2147483647.5), kIntMax);
  EXPECT_EQ(SaturatingCast<int>(-2147483648.9), kIntMin);
  // Integer narrowing clamps too.
  EXPECT_EQ(SaturatingCast<int>(std::int64_t{5000000000}), kIntMax);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(-5), 0);
  EXPECT_EQ(SaturatingCast<int>(std::uint64_t{7}), 7);
}

TEST(Numeric, WrappingArithmetic) {
  EXPECT_EQ(WrapAdd(kIntMax, 1), kIntMin);
  EXPECT_EQ(WrapSub(kIntMin, 1), kIntMax);
  // 65536 * 65536 is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  // The true result, 2^31, is one above the int maximum and wraps back to the minimum.
  EXPECT_EQ(WrapMul(kIntMin, -1), kIntMin);
  EXPECT_EQ(WrapMul(123456789, 1000), -1097262584);  // wraps: 123456789000 mod 2^32, signed
  EXPECT_EQ(WrapNeg(kIntMin), kIntMin);
  EXPECT_EQ(WrapAdd(kI64Max, std::int64_t{1}), kI64Min);
  EXPECT_EQ(WrapMul(std::int64_t{1} << 62, std::int64_t{4}), 0);
  // Wraps at the width of the operands, although C++ would multiply them as int: 90000 - 65536 =
  // 24464.
  EXPECT_EQ(WrapMul(std::int16_t{300}, std::int16_t{300}), static_cast<std::int16_t>(90000 - 65536));
}

// 32-bit shifts use the low five bits of the count, 64-bit shifts the low six, so a count equal to
// the width shifts by nothing.
TEST(Numeric, ShiftsMaskTheCount) {
  EXPECT_EQ(ShiftLeft32(1, 31), kIntMin);
  EXPECT_EQ(ShiftLeft32(1, 32), 1);
  EXPECT_EQ(ShiftLeft32(1, 33), 2);
  EXPECT_EQ(ShiftLeft32(1, -1), kIntMin);  // -1 & 31 == 31
  EXPECT_EQ(ShiftLeft32(-1, 4), -16);
  // 33 & 31 is 1, and a signed right shift keeps the sign: -8 becomes -4. The unsigned one below
  // fills with zeros.
  EXPECT_EQ(ShiftRight32(-8, 33), -4);
  EXPECT_EQ(ShiftRight32(0x80000000u, 63), 1u);
  EXPECT_EQ(ShiftLeft64(std::int64_t{1}, 64), 1);
  EXPECT_EQ(ShiftLeft64(std::int64_t{1}, 63), kI64Min);
  // 127 & 63 is 63, so copies of the sign bit fill the whole value.
  EXPECT_EQ(ShiftRight64(kI64Min, 127), -1);
}

TEST(Numeric, CheckedArithmeticThrows) {
  EXPECT_EQ(CheckedAdd(2, 3), 5);
  EXPECT_EQ(CheckedSub(-2, 3), -5);
  EXPECT_EQ(CheckedMul(-4, 5), -20);
  // Division cuts toward zero, and the remainder takes the sign of the dividend: -7 = -3 * 2 - 1.
  EXPECT_EQ(CheckedDiv(-7, 2), -3);
  EXPECT_EQ(CheckedMod(-7, 2), -1);
  EXPECT_EQ(CheckedMod(7, -2), 1);

  EXPECT_THROW(CheckedAdd(kIntMax, 1), OverflowException);
  EXPECT_THROW(CheckedSub(kIntMin, 1), OverflowException);
  EXPECT_THROW(CheckedMul(1 << 16, 1 << 16), OverflowException);
  // The product is 2^63, one above the int64 maximum.
  EXPECT_THROW(CheckedMul(std::int64_t{1} << 32, std::int64_t{1} << 31), OverflowException);
  EXPECT_THROW(CheckedDiv(kIntMin, -1), OverflowException);
  // Throws like the division, even though the mathematical remainder is 0.
  EXPECT_THROW(CheckedMod(kIntMin, -1), OverflowException);
  EXPECT_THROW(CheckedDiv(kI64Min, std::int64_t{-1}), OverflowException);
  EXPECT_THROW(CheckedDiv(1, 0), DivideByZeroException);
  EXPECT_THROW(CheckedMod(5, 0), DivideByZeroException);
  EXPECT_THROW(CheckedAdd(4000000000u, 400000000u), OverflowException);

  // EXPECT_THROW checks only the type, so the exception is caught by hand to compare its message
  // and type name.
  try {
    CheckedAdd(kIntMax, 1);
  } catch (const OverflowException& e) {
    EXPECT_STREQ(e.what(), "Arithmetic operation resulted in an overflow.");
    EXPECT_STREQ(e.TypeName(), "OverflowException");
  }
}
