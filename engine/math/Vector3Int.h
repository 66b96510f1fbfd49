/*
 * Does integer grid arithmetic component by component and returns new vectors by value. The
 * compound operators and the in-place Scale compute through the matching binary form and then
 * assign, so overflow behaves the same either way. Length and distance are worked out in double
 * and returned as float, while the squared length stays in int. Equality is exact, and the hash
 * after the struct reads the same three components, so equal vectors hash alike.
 */
#pragma once
// 3D vector of ints (grid cells). Arithmetic wraps in two's complement;
// division is checked.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vector3Int(const Vector2Int& v) : x(v.x), y(v.y) {}
  constexpr explicit operator Vector2Int() const { return {x, y}; }
  // Implicit, so a cell can be passed where a Vector3 is expected. Beyond 16777216 a float no
  // longer holds every integer: 16777217 arrives as 16777216.
  constexpr operator Vector3() const {  // NOLINT(google-explicit-constructor)
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  // Only declared here, because the struct is still incomplete at this point; the constexpr
  // definitions follow after its closing brace.
  static const Vector3Int zero, one, up, down, left, right, forward, back;

  int& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default:
        throw IndexOutOfRangeException(
            std::string("Invalid Vector3Int index addressed: ").append(std::to_string(index)).append("!"));
    }
  }
  // Casts const away to share the switch and its bounds check; the reference is only read here,
  // never written.
  int operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

  void Set(int newX, int newY, int newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
  float magnitude() const {
    // Squaring in double keeps large components from overflowing: 50000 squared is 2500000000,
    // past the int maximum of 2147483647.
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  // Wraps for long vectors: (50000, 0, 0) gives -1794967296, so these values order vectors by
  // length only while the true sum fits in an int.
  int sqrMagnitude() const { return WrapAdd(WrapAdd(WrapMul(x, x), WrapMul(y, y)), WrapMul(z, z)); }
  void Scale(const Vector3Int& s) { *this = Scale(*this, s); }
  void Clamp(const Vector3Int& min, const Vector3Int& max) {
    // The lower bound is applied first and the upper bound last, so max wins if the two cross: x =
    // 5 with min 10 and max 3 becomes 10, then 3.
    x = Mathf::Min(max.x, Mathf::Max(min.x, x));
    y = Mathf::Min(max.y, Mathf::Max(min.y, y));
    z = Mathf::Min(max.z, Mathf::Max(min.z, z));
  }
  bool Equals(const Vector3Int& o) const { return *this == o; }
  std::string ToString() const;

  static float Distance(const Vector3Int& a, const Vector3Int& b) {
    // The first operand is widened before subtracting, so cells at opposite ends of the int range
    // do not overflow the difference.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  static Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
    return {WrapMul(a.x, b.x), WrapMul(a.y, b.y), WrapMul(a.z, b.z)};
  }
  static Vector3Int FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int CeilToInt(const Vector3& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
  static Vector3Int RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }

  Vector3Int& operator+=(const Vector3Int& o) { return *this = *this + o; }
  Vector3Int& operator-=(const Vector3Int& o) { return *this = *this - o; }
  Vector3Int& operator*=(int d) { return *this = *this * d; }

  friend Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
  }
  friend Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {WrapSub(a.x, b.x), WrapSub(a.y, b.y), WrapSub(a.z, b.z)};
  }
  friend Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) { return Scale(a, b); }
  friend Vector3Int operator-(const Vector3Int& a) { return {WrapNeg(a.x), WrapNeg(a.y), WrapNeg(a.z)}; }
  friend Vector3Int operator*(const Vector3Int& a, int d) {
    return {WrapMul(a.x, d), WrapMul(a.y, d), WrapMul(a.z, d)};
  }
  friend Vector3Int operator*(int d, const Vector3Int& a) { return a * d; }
  friend Vector3Int operator/(const Vector3Int& a, int d) {
    return {CheckedDiv(a.x, d), CheckedDiv(a.y, d), CheckedDiv(a.z, d)};
  }
  friend bool operator==(const Vector3Int& a, const Vector3Int& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  friend bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

std::ostream& operator<<(std::ostream& os, const Vector3Int& v);

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
  std::size_t operator()(const engine::Vector3Int& v) const noexcept {
    std::size_t h = std::hash<int>()(v.x);
    // Multiplying before each xor makes component order count. Where std::hash<int> returns the
    // value itself, (1, 2, 0) has h = 1000001 after this line and (2, 1, 0) has 2000007.
    h = h * 1000003u ^ std::hash<int>()(v.y);
    return h * 1000003u ^ std::hash<int>()(v.z);
  }
};
