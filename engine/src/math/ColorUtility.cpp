/*
 * Reads colours from hex digits or from a fixed table of names, and writes them as hex digits.
 * Text starting with # goes to ParseHex, and other text is compared with the names regardless of
 * letter case. The writers convert to Color32 first, so each channel takes two digits, and they
 * add no leading #.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/math/Color32.h"

namespace engine {

namespace {

// Red sits in the highest byte and alpha in the lowest: 0xffa500ff is 255, 165, 0, 255.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

constexpr std::array<NamedColor, 22> kNames = {{
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},    {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},  {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},   {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},     {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},     {"olive", 0x808000ff},   {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},      {"magenta", 0xff00ffff},
}};

// The -1 for a character that is not a hex digit is what ParseHex checks to reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Handles ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

Color FromRgba(std::uint32_t v) {
  return Color32(static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

bool ParseHex(std::string_view digits, Color& color) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const bool shortForm = n <= 4;
  // Alpha starts at 255, so the forms with three or six digits come out opaque.
  std::uint8_t ch[4] = {0, 0, 0, 255};
  const std::size_t channels = shortForm ? n : n / 2;
  for (std::size_t i = 0; i < channels; ++i) {
    int hi, lo;
    if (shortForm) {
      // A short digit stands for itself twice: "f80" reads as ff, 88, 00, with 8 * 16 + 8 = 136.
      hi = lo = HexDigit(digits[i]);
    } else {
      hi = HexDigit(digits[2 * i]);
      lo = HexDigit(digits[2 * i + 1]);
    }
    // Leaves before color is written, so the caller's value survives a bad digit.
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  color = Color32(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, Color& color) {
  // A failed parse leaves the caller with a default Color, not its earlier value.
  color = Color();
  if (!htmlString.empty() && htmlString[0] == '#') {
    Color parsed;
    // Malformed text after # fails at once and is never tried as a name.
    if (!ParseHex(htmlString.substr(1), parsed)) return false;
    color = parsed;
    return true;
  }
  for (const NamedColor& named : kNames) {
    if (EqualsIgnoreCase(htmlString, named.name)) {
      color = FromRgba(named.rgba);
      return true;
    }
  }
  // Names must match in full, so empty text or " red" with a space ends here.
  return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
  const Color32 c = color;
  // Six digits and the terminator need seven bytes.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", unsigned{c.r}, unsigned{c.g}, unsigned{c.b});
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
  const Color32 c = color;
  char buf[12];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", unsigned{c.r}, unsigned{c.g}, unsigned{c.b}, unsigned{c.a});
  return buf;
}

}  // namespace engine
