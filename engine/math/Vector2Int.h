/*
 * Provides an integer 2D vector whose sums, differences and products go through the Wrap helpers,
 * so overflow has a defined result instead of being undefined behaviour. Lengths and distances are
 * worked out in double and returned as float. Comparison is exact, which lets the std::hash
 * specialisation at the end serve unordered containers keyed by cell.
 */
#pragma once
// 2D vector of ints (grid cells, pixel sizes). Arithmetic wraps in two's complement;
// division is checked.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  // Implicit, so a Vector2Int fits wherever a Vector2 is expected; components beyond 2^24 may be
  // rounded.
  constexpr operator Vector2() const {  // NOLINT(google-explicit-constructor)
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  static const Vector2Int zero, one, up, down, left, right;

  int& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      default:
        throw IndexOutOfRangeException(
            std::string("Invalid Vector2Int index addressed: ").append(std::to_string(index)).append("!"));
    }
  }
  int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

  void Set(int newX, int newY) {
    x = newX;
    y = newY;
  }
  // Exact length, computed in double so large components cannot overflow.
  float magnitude() const {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  // Can wrap: (65536, 0) gives 2^32, which becomes 0, while magnitude() still returns 65536.
  // Compare lengths of large vectors with magnitude().
  int sqrMagnitude() const { return WrapAdd(WrapMul(x, x), WrapMul(y, y)); }
  void Scale(const Vector2Int& s) {
    x = WrapMul(x, s.x);
    y = WrapMul(y, s.y);
  }
  void Clamp(const Vector2Int& min, const Vector2Int& max) {
    // The upper bound is applied last, so it wins when the bounds cross: min 5 and max 3 give 3.
    x = Mathf::Max(min.x, x);
    x = Mathf::Min(max.x, x);
    y = Mathf::Max(min.y, y);
    y = Mathf::Min(max.y, y);
  }
  bool Equals(const Vector2Int& o) const { return x == o.x && y == o.y; }
  std::string ToString() const;

  static float Distance(const Vector2Int& a, const Vector2Int& b) {
    // One operand is widened before subtracting, so INT_MAX - (-1) does not overflow int.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  static Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {WrapMul(a.x, b.x), WrapMul(a.y, b.y)}; }
  static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

  // The compound operators reuse the binary ones and so wrap in the same way.
  Vector2Int& operator+=(const Vector2Int& o) { return *this = *this + o; }
  Vector2Int& operator-=(const Vector2Int& o) { return *this = *this - o; }
  Vector2Int& operator*=(int d) { return *this = *this * d; }

  friend Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
  }
  friend Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
    return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)};
  }
  friend Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return Scale(a, b); }
  // The most negative int has no positive counterpart, so wrapping negation leaves it unchanged.
  friend Vector2Int operator-(const Vector2Int& a) { return {WrapNeg(a.x), WrapNeg(a.y)}; }
  friend Vector2Int operator*(const Vector2Int& a, int d) { return {WrapMul(a.x, d), WrapMul(a.y, d)}; }
  friend Vector2Int operator*(int d, const Vector2Int& a) { return a * d; }
  // Wrapping is no help here: a zero divisor and INT_MIN / -1 have no int result, hence
  // CheckedDiv.
  friend Vector2Int operator/(const Vector2Int& a, int d) { return {CheckedDiv(a.x, d), CheckedDiv(a.y, d)}; }
  friend bool operator==(const Vector2Int& a, const Vector2Int& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

std::ostream& operator<<(std::ostream& os, const Vector2Int& v);

}  // namespace engine

// Must stay consistent with operator==: both look at exactly x and y, so equal vectors hash alike.
template <>
struct std::hash<engine::Vector2Int> {
  std::size_t operator()(const engine::Vector2Int& v) const noexcept {
    // Packs x into the upper 32 bits and y into the lower, giving different pairs different keys.
    // The unsigned cast prevents sign extension: without it, y = -1 would flip all the bits of x.
    // (1, -1) packs to 0x1FFFFFFFF.
    return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
  }
};
