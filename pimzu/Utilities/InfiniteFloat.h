#pragma once
// A number far beyond the float range: a single-precision mantissa times a power of ten
// with a 64-bit exponent. Every operation returns a new, normalised value; large numbers
// keep their exponent on multiples of three so the text forms can pick one unit per step.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Numeric.h"
#include "pimzu/Extensions/XmlRecord.h"

class InfiniteFloat {
 public:
  // Unit texts per step of three digits ("K", "M", ...) and of four digits (万, 億, ...).
  static const std::vector<std::string> unit;
  static const std::vector<std::string> unitC;

  InfiniteFloat() = default;
  explicit InfiniteFloat(float value, std::int64_t index = 0);
  template <std::signed_integral I>
  explicit InfiniteFloat(I value, std::int64_t index = 0) : InfiniteFloat(static_cast<float>(value), index) {}
  // Whole up to 1 000 000 000; larger integers drop their last groups of three digits first.
  template <std::unsigned_integral U>
  explicit InfiniteFloat(U value) : InfiniteFloat(FromULong(static_cast<std::uint64_t>(value))) {}

  static InfiniteFloat CreateInstance(float value, std::int64_t index = 0);
  static InfiniteFloat Zero() { return InfiniteFloat(); }
  static InfiniteFloat One() { return CreateInstance(1.0f, 0); }

  void Reset() {
    value = 0;
    index = 0;
  }
  float Value() const { return value; }
  std::int64_t Index() const { return index; }

  float ToFloat() const;
  std::uint64_t ToULong() const;

  static InfiniteFloat Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t);

  // Math functions: built from the type's own arithmetic, single-precision accurate.
  InfiniteFloat Pow(int p) const;
  InfiniteFloat Pow(float p) const;
  InfiniteFloat Log() const;
  InfiniteFloat Exp() const;
  InfiniteFloat Sqrt() const;
  static InfiniteFloat Factorial(std::uint32_t i);
  InfiniteFloat Floor() const;
  int FloorToInt() const;

  // Text forms.
  std::string ToString() const;
  std::string ToString(const std::vector<std::string>& unit) const;
  std::string ToString(std::uint32_t decimalCount, int minIndex = 3) const;
  std::string ToStringInt(std::uint32_t decimalCount = 1, int minIndex = 3) const;
  std::string ToChineseNumerals() const;
  std::string ToChineseNumerals(const std::vector<std::string>& unit, const std::string& lastUnit) const;
  std::string ToChineseNumeralsInt() const;
  std::string ToChineseNumeralsInt(const std::vector<std::string>& unit, const std::string& lastUnit) const;

  friend InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator+(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator+(float f, const InfiniteFloat& a);
  friend InfiniteFloat operator-(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator-(float f, const InfiniteFloat& a);
  friend InfiniteFloat operator*(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator*(float f, const InfiniteFloat& a);
  friend InfiniteFloat operator/(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator/(float f, const InfiniteFloat& a);
  friend InfiniteFloat operator*(const InfiniteFloat& a, double d);
  friend InfiniteFloat operator*(double d, const InfiniteFloat& a);
  friend InfiniteFloat operator/(const InfiniteFloat& a, double d);
  friend InfiniteFloat operator/(double d, const InfiniteFloat& a);

  friend bool operator>(const InfiniteFloat& a, const InfiniteFloat& b);
  friend bool operator>=(const InfiniteFloat& a, const InfiniteFloat& b);
  friend bool operator<(const InfiniteFloat& a, const InfiniteFloat& b);
  friend bool operator<=(const InfiniteFloat& a, const InfiniteFloat& b);
  friend bool operator>(const InfiniteFloat& a, float f);
  friend bool operator>=(const InfiniteFloat& a, float f);
  friend bool operator<(const InfiniteFloat& a, float f);
  friend bool operator<=(const InfiniteFloat& a, float f);
  friend bool operator>(float f, const InfiniteFloat& a);
  friend bool operator>=(float f, const InfiniteFloat& a);
  friend bool operator<(float f, const InfiniteFloat& a);
  friend bool operator<=(float f, const InfiniteFloat& a);

 private:
  friend struct XmlMembers<InfiniteFloat>;
  struct Raw {};
  InfiniteFloat(float v, std::int64_t i, Raw) : value(v), index(i) {}
  static InfiniteFloat FromULong(std::uint64_t value);
  static void ToShorten(float& value, std::int64_t& index);
  static void ToShorten(double& value, std::int64_t& index);

  std::string _ToString(const std::vector<std::string>& unit, bool isInt, std::uint32_t decimalCount,
                        int minIndex) const;
  std::string _ToChineseNumerals(const std::string& zeroIndexFormat, const std::vector<std::string>& unit,
                                 const std::string& lastUnit, bool isInt) const;

  float value = 0;
  std::int64_t index = 0;
};

// Written and read by the XML form of data records as its two members, unchanged.
template <>
struct XmlMembers<InfiniteFloat> {
  static constexpr std::string_view name = "InfiniteFloat";
  static constexpr auto members =
      std::tuple{XmlMember{"value", &InfiniteFloat::value}, XmlMember{"index", &InfiniteFloat::index}};
};

// The hot operations are inline: the data decide their selections at random, and a call per
// operation costs as much as the operation.
namespace InfiniteFloatDetail {

inline constexpr std::int64_t kPowMin = -45;
inline constexpr std::int64_t kPowMax = 38;
extern const float kPow10[kPowMax - kPowMin + 3];

// 10^k as the engine's single-precision power gives it: 0 below the table, infinity above.
inline float Pow10(std::int64_t k) {
  k = k < kPowMin - 1 ? kPowMin - 1 : k;
  k = k > kPowMax + 1 ? kPowMax + 1 : k;
  return kPow10[k - (kPowMin - 1)];
}

// An exponent gap only feeds Pow10, which saturates; a wrapped gap would flip its sign.
inline std::int64_t Gap(std::int64_t a, std::int64_t b) {
  std::int64_t d;
  if (__builtin_sub_overflow(a, b, &d)) return a < b ? INT64_MIN : INT64_MAX;
  return d;
}

// Already in the normal form, which the normalisation would leave as it is.
inline bool IsNormal(float v, std::int64_t i) {
  const float a = std::fabs(v);
  const float limit = i < 0 ? 10.0f : 1000.0f;
  return a >= 1.0f && a < limit && (i <= 0 || i % 3 == 0);
}

// The operand with the larger exponent keeps it and the other is scaled down to it. A zero
// operand carries no exponent worth aligning to, so the other one leads even when its
// exponent is smaller (otherwise 0 + 5e-50 would be 0).
struct Aligned {
  float a, b;  // the two mantissas at the result's exponent, in operand order
  std::int64_t index;
};

inline Aligned Align(float av, std::int64_t ai, float bv, std::int64_t bi) {
  bool aLeads = ai >= bi;
  aLeads = av == 0 ? false : aLeads;
  aLeads = bv == 0 ? true : aLeads;
  float as = Pow10(Gap(ai, bi)) * av;
  float bs = Pow10(Gap(bi, ai)) * bv;
  as = av == 0 ? av : as;
  bs = bv == 0 ? bv : bs;
  return aLeads ? Aligned{av, bs, ai} : Aligned{as, bv, bi};
}

// The operand with the smaller exponent is scaled to the other's. With equal exponents, or a
// zero on either side, the mantissas alone decide (a zero has no magnitude to align, and
// scaling the other operand down could make it vanish). Scaling by 1 is exact.
template <class Op>
inline bool Compare(float av, std::int64_t ai, float bv, std::int64_t bi, Op op) {
  // Masks rather than conditions: which side is scaled is data-dependent at random.
  const std::int64_t keep = static_cast<std::int64_t>((ai == bi) | (av == 0) | (bv == 0)) - 1;
  std::int64_t g = Gap(ai, bi);
  g = g < -64 ? -64 : g;  // both factors are 0 or 1 from there on
  g = (g > 64 ? 64 : g) & keep;
  const std::int64_t ga = g & (g >> 63);    // min(g, 0)
  const std::int64_t gb = -g & (-g >> 63);  // min(-g, 0)
  return op(Pow10(ga) * av, Pow10(gb) * bv);
}

}  // namespace InfiniteFloatDetail

inline InfiniteFloat InfiniteFloat::CreateInstance(float v, std::int64_t i) {
  if (!InfiniteFloatDetail::IsNormal(v, i)) ToShorten(v, i);
  return InfiniteFloat(v, i, Raw{});
}

inline InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b) {
  const InfiniteFloatDetail::Aligned s = InfiniteFloatDetail::Align(a.value, a.index, b.value, b.index);
  return InfiniteFloat::CreateInstance(s.a + s.b, s.index);
}

inline InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b) {
  const InfiniteFloatDetail::Aligned s = InfiniteFloatDetail::Align(a.value, a.index, b.value, b.index);
  return InfiniteFloat::CreateInstance(s.a - s.b, s.index);
}

inline InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b) {
  return InfiniteFloat::CreateInstance(a.value * b.value, engine::WrapAdd(a.index, b.index));
}

inline InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b) {
  return InfiniteFloat::CreateInstance(a.value / b.value, engine::WrapAdd(a.index, engine::WrapMul(b.index, std::int64_t{-1})));
}

inline bool operator>(const InfiniteFloat& a, const InfiniteFloat& b) {
  return InfiniteFloatDetail::Compare(a.value, a.index, b.value, b.index, [](float x, float y) { return x > y; });
}
inline bool operator>=(const InfiniteFloat& a, const InfiniteFloat& b) {
  return InfiniteFloatDetail::Compare(a.value, a.index, b.value, b.index, [](float x, float y) { return x >= y; });
}
inline bool operator<(const InfiniteFloat& a, const InfiniteFloat& b) {
  return InfiniteFloatDetail::Compare(a.value, a.index, b.value, b.index, [](float x, float y) { return x < y; });
}
inline bool operator<=(const InfiniteFloat& a, const InfiniteFloat& b) {
  return InfiniteFloatDetail::Compare(a.value, a.index, b.value, b.index, [](float x, float y) { return x <= y; });
}
