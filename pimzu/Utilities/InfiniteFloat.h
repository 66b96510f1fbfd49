#pragma once
// A number far beyond the float range: a single-precision mantissa times a power of ten
// with a 64-bit exponent. Every operation returns a new, normalised value; large numbers
// keep their exponent on multiples of three so the text forms can pick one unit per step.
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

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
