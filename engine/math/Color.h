/*
 * Holds a colour as four independent float channels and does its arithmetic, interpolation and
 * colour-space conversion by value. Nothing in the struct clamps on construction or in the
 * operators, so sums and products can leave 0..1. The operators and interpolation treat alpha like
 * the other channels, while the brightness measures ignore it and the sRGB conversions copy it.
 * Equality comes in two strengths: the operators compare through Vector4, Equals compares channel
 * by channel.
 */
#pragma once
// RGBA colour of floats (nominally 0..1, HDR values allowed). == is approximate like Vector4.
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Alpha defaults to opaque here, whereas a default-constructed Color has alpha 0 and is fully
  // transparent.
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
  constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr explicit operator Vector4() const { return {r, g, b, a}; }

  // Only declared here because Color is still incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  float& operator[](int index) {
    switch (index) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default:
        throw IndexOutOfRangeException(std::string("Invalid Color index(").append(std::to_string(index)).append(")!"));
    }
  }
  // Reuses the checked switch above. Casting away const is sound because the reference is only
  // read and a copy is returned.
  float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

  // The weights add up to 1, so white gives 1 and pure green gives 0.587.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // sRGB <-> linear on r, g, b; alpha unchanged.
  Color linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
  }
  Color gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
  }

  // Exact per channel, except that NaN matches NaN, so a colour holding NaN still equals itself.
  bool Equals(const Color& o) const { return Same(r, o.r) && Same(g, o.g) && Same(b, o.b) && Same(a, o.a); }
  // "RGBA(1.000, 0.000, 0.000, 1.000)"
  std::string ToString() const;

  static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  // Extrapolates outside 0..1: from 0.2 to 0.6 with t = 1.5 gives 0.8.
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Hue, saturation and value in [0, 1] from the colour's r, g, b.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // Colour (alpha 1) from hue, saturation and value; the hue wraps around (1.25 is 0.25). With
  // hdr false the channels are clamped to [0, 1].
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  // The compound forms build the full result before assigning, so c += c or c *= c reads
  // unmodified channels.
  Color& operator+=(const Color& o) { return *this = *this + o; }
  Color& operator-=(const Color& o) { return *this = *this - o; }
  Color& operator*=(const Color& o) { return *this = *this * o; }
  Color& operator*=(float d) { return *this = *this * d; }
  Color& operator/=(float d) { return *this = *this / d; }

  friend Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Alpha is scaled too: opaque white times 0.5 has alpha 0.5.
  friend Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend Color operator*(float d, const Color& x) { return x * d; }
  friend Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  friend bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
  friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }

 private:
  // p != p holds only for NaN, so the second half accepts two NaNs.
  static bool Same(float p, float q) { return p == q || (p != p && q != q); }
};

// inline lets every source file that includes this header share one definition of each constant.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Yellow is not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
