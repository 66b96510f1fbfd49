#pragma once
// Integer arithmetic with defined results everywhere (no undefined behaviour):
// float-to-integer conversions saturate, unchecked arithmetic wraps, shift counts are
// masked, checked arithmetic throws.
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/base/Exception.h"

namespace engine {

template <class T>
concept NumericInteger = std::integral<T> && !std::same_as<T, bool>;

// Float to integer: truncates toward zero, NaN gives 0, values outside I's range clamp to
// its ends. The one place where the platform turns a float into an integer.
template <NumericInteger I, std::floating_point F>
constexpr I SaturatingCast(F value) noexcept {
  using L = std::numeric_limits<I>;
  const double x = static_cast<double>(value);
  if (x != x) return 0;
  // 2^digits, exact in a double for every integer width up to 64 bits.
  const double upper = 2.0 * static_cast<double>(L::max() / 2 + 1);
  if (x >= upper) return L::max();
  if constexpr (L::is_signed) {
    if (x <= -upper) return L::min();
  } else {
    if (x <= 0.0) return 0;
  }
  return static_cast<I>(x);
}

// Integer to narrower integer, clamped.
template <NumericInteger I, NumericInteger J>
constexpr I SaturatingCast(J value) noexcept {
  if (std::cmp_less(value, std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (std::cmp_greater(value, std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

// Two's-complement wrapping arithmetic (unchecked int/long), computed unsigned.
// Both operands must have the same type, so a mixed call cannot silently truncate.
template <NumericInteger T>
constexpr T WrapAdd(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

template <NumericInteger T>
constexpr T WrapSub(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}

template <NumericInteger T>
constexpr T WrapMul(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  // Widen narrow types so that the unsigned product is not promoted back to signed int.
  using W = std::conditional_t<(sizeof(U) < sizeof(unsigned)), unsigned, U>;
  return static_cast<T>(static_cast<U>(static_cast<W>(static_cast<U>(a)) * static_cast<W>(static_cast<U>(b))));
}

template <NumericInteger T>
constexpr T WrapNeg(T a) noexcept {
  return WrapSub(T{0}, a);
}

// Shifts mask their count: 32-bit shifts use n & 31, 64-bit ones n & 63.
constexpr std::int32_t ShiftLeft32(std::int32_t v, int n) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << (n & 31));
}
constexpr std::uint32_t ShiftLeft32(std::uint32_t v, int n) noexcept { return v << (n & 31); }
constexpr std::int32_t ShiftRight32(std::int32_t v, int n) noexcept { return v >> (n & 31); }
constexpr std::uint32_t ShiftRight32(std::uint32_t v, int n) noexcept { return v >> (n & 31); }

constexpr std::int64_t ShiftLeft64(std::int64_t v, int n) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << (n & 63));
}
constexpr std::uint64_t ShiftLeft64(std::uint64_t v, int n) noexcept { return v << (n & 63); }
constexpr std::int64_t ShiftRight64(std::int64_t v, int n) noexcept { return v >> (n & 63); }
constexpr std::uint64_t ShiftRight64(std::uint64_t v, int n) noexcept { return v >> (n & 63); }

namespace numeric_detail {
[[noreturn]] inline void ThrowOverflow() { throw OverflowException("Arithmetic operation resulted in an overflow."); }
[[noreturn]] inline void ThrowDivideByZero() { throw DivideByZeroException("Attempted to divide by zero."); }
}  // namespace numeric_detail

// Checked arithmetic: overflow throws OverflowException, division by zero DivideByZeroException.
template <NumericInteger T>
constexpr T CheckedAdd(T a, T b) {
  T r{};
  if (__builtin_add_overflow(a, b, &r)) numeric_detail::ThrowOverflow();
  return r;
}

template <NumericInteger T>
constexpr T CheckedSub(T a, T b) {
  T r{};
  if (__builtin_sub_overflow(a, b, &r)) numeric_detail::ThrowOverflow();
  return r;
}

template <NumericInteger T>
constexpr T CheckedMul(T a, T b) {
  T r{};
  if (__builtin_mul_overflow(a, b, &r)) numeric_detail::ThrowOverflow();
  return r;
}

template <NumericInteger T>
constexpr T CheckedDiv(T a, T b) {
  if (b == 0) numeric_detail::ThrowDivideByZero();
  if constexpr (std::is_signed_v<T>) {
    if (a == std::numeric_limits<T>::min() && b == -1) numeric_detail::ThrowOverflow();
  }
  return static_cast<T>(a / b);
}

// The remainder has the dividend's sign.
template <NumericInteger T>
constexpr T CheckedMod(T a, T b) {
  if (b == 0) numeric_detail::ThrowDivideByZero();
  if constexpr (std::is_signed_v<T>) {
    if (a == std::numeric_limits<T>::min() && b == -1) numeric_detail::ThrowOverflow();
  }
  return static_cast<T>(a % b);
}

}  // namespace engine
