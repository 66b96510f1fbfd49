#pragma once
// RGBA colour of bytes. From a Color each channel is clamped to [0, 1], scaled by 255 and
// rounded half to even (NaN gives 0); back to a Color each byte is divided by 255.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c)  // NOLINT(google-explicit-constructor): colours convert implicitly both ways
      : r(FromFloat(c.r)), g(FromFloat(c.g)), b(FromFloat(c.b)), a(FromFloat(c.a)) {}
  operator Color() const {  // NOLINT(google-explicit-constructor)
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  std::uint8_t& operator[](int index) {
    switch (index) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default:
        throw IndexOutOfRangeException(
            std::string("Invalid Color32 index(").append(std::to_string(index)).append(")!"));
    }
  }
  std::uint8_t operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

  bool Equals(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  // "RGBA(255, 0, 0, 255)"
  std::string ToString() const;

  // Channel-wise a + (b - a) * t, truncated toward zero; t clamped / unclamped (the
  // unclamped form saturates at 0 and 255 instead of wrapping).
  static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Channel(x.r, y.r, t), Channel(x.g, y.g, t), Channel(x.b, y.b, t), Channel(x.a, y.a, t)};
  }

  friend bool operator==(const Color32& x, const Color32& y) { return x.Equals(y); }
  friend bool operator!=(const Color32& x, const Color32& y) { return !x.Equals(y); }

 private:
  static std::uint8_t FromFloat(float v) {
    return SaturatingCast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
  }
  static std::uint8_t Channel(std::uint8_t p, std::uint8_t q, float t) {
    return SaturatingCast<std::uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
  }
};

std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine
