/*
 * Builds new colours from old ones, leaving the arguments untouched, and writes a colour as
 * hexadecimal text. The arithmetic goes through one clamp to [0, 1], while ToColorCode converts to
 * bytes first and uses Slice to trim its helper digit.
 */
#include "pimzu/Extensions/ColorExtensions.h"

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/Utf16.h"

namespace ColorExtensions {

const engine::Color invisibleWhite{1.0f, 1.0f, 1.0f, 0.0f};

namespace {
float Clamp(float v) { return engine::Mathf::Clamp01(v); }
}  // namespace

// Red 0.7 plus 0.6 gives 1, not 1.3; the excess is lost, so subtracting the same amount afterwards
// does not restore the old colour.
engine::Color Add(const engine::Color& a, const engine::Color& b) {
  return engine::Color{Clamp(a.r + b.r), Clamp(a.g + b.g), Clamp(a.b + b.b), Clamp(a.a + b.a)};
}

engine::Color AddR(const engine::Color& c, float f) { return engine::Color{Clamp(c.r + f), c.g, c.b, c.a}; }
engine::Color AddG(const engine::Color& c, float f) { return engine::Color{c.r, Clamp(c.g + f), c.b, c.a}; }
engine::Color AddB(const engine::Color& c, float f) { return engine::Color{c.r, c.g, Clamp(c.b + f), c.a}; }
engine::Color AddA(const engine::Color& c, float f) { return engine::Color{c.r, c.g, c.b, Clamp(c.a + f)}; }
engine::Color SetR(const engine::Color& c, float f) { return engine::Color{Clamp(f), c.g, c.b, c.a}; }
engine::Color SetG(const engine::Color& c, float f) { return engine::Color{c.r, Clamp(f), c.b, c.a}; }
engine::Color SetB(const engine::Color& c, float f) { return engine::Color{c.r, c.g, Clamp(f), c.a}; }
engine::Color SetA(const engine::Color& c, float f) { return engine::Color{c.r, c.g, c.b, Clamp(f)}; }

// Bytes 0, 128 and 255 add up to 0x10080FF; dropping the first digit leaves 0080FF, so the code is
// "#0080FF".
std::string ToColorCode(const engine::Color& c) {
  const engine::Color32 bytes(c);
  // The leading 1 keeps the leading zeros of red; Slice drops it again.
  const int number = 0x1000000 + bytes.r * 65536 + bytes.g * 256 + bytes.b;
  std::string code = "#";
  code += Slice(engine::Format("{0:X}", number), 1);
  return code;
}

// num has to lie between 0 and the length, since the rest is taken as length minus num.
std::string Slice(const std::string& aString, int num) {
  return engine::Utf16::Substring(aString, num, engine::Utf16::Length(aString) - num);
}

}  // namespace ColorExtensions
