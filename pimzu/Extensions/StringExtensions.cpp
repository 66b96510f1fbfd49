// GCC 12 reports std::function members inside <regex> as maybe uninitialised when building
// with the sanitizers (a false positive in the library's own code); it must be silenced before
// the first standard header that brings them in.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "pimzu/Extensions/StringExtensions.h"

#include <cstdint>
#include <limits>
#include <regex>

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/Base64.h"
#include "engine/text/Parse.h"
#include "engine/text/ShiftJis.h"

namespace StringExtensions {
namespace {

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, end - start));
    start = end + 1;
  }
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

int ToInt(std::string_view str) { return engine::ParseInt(str); }

engine::Color ToColor(std::string_view str) {
  engine::Color color;
  if (engine::ColorUtility::TryParseHtmlString(str, color)) return color;
  return engine::Color::magenta;
}

int ToLayer(std::string_view str) { return engine::LayerMask::NameToLayer(str); }

int ToLayerMask(std::string_view str) { return engine::ShiftLeft32(std::int32_t{1}, ToLayer(str)); }

int ToLayerMask(const std::vector<std::string>& strArray) {
  int mask = 0;
  for (const std::string& name : strArray) mask |= ToLayerMask(name);
  return mask;
}

std::vector<int> ToIntList(std::optional<std::string_view> str) {
  std::vector<int> list;
  if (!str) return list;
  for (const std::string_view piece : Split(*str, ',')) list.push_back(ToInt(piece));
  return list;
}

bool CheckPictograph(std::string_view text) {
  const std::optional<std::string> encoded = engine::ShiftJis::Encode(text);
  const std::optional<std::string> decoded = encoded ? engine::ShiftJis::Decode(*encoded) : std::nullopt;
  if (!decoded) {
    // Without the converter nothing can be shown to be safe.
    engine::Debug::LogError("The Shift_JIS (CP932) converter is unavailable.");
    return true;
  }
  return *decoded != text;
}

int CompareVersion(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  const std::vector<std::string_view> partsA = Split(a, '.');
  const std::vector<std::string_view> partsB = Split(b, '.');
  const std::size_t n = std::max(partsA.size(), partsB.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= partsA.size()) return -1;
    if (i >= partsB.size()) return 1;
    const std::int64_t x = ToInt(partsA[i]);
    const std::int64_t y = ToInt(partsB[i]);
    if (x != y) {
      // The difference of two ints can exceed an int; keep its sign.
      const std::int64_t d = x - y;
      if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
      if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
      return static_cast<int>(d);
    }
  }
  return 0;
}

bool IsVersion(std::string_view str) {
  static const std::regex pattern("[0-9]+\\.[0-9]+\\.[0-9]+", std::regex::ECMAScript);
  // std::regex backtracks by recursion, so a long run of digits overflows the stack, and each
  // start inside the run rescans it. A run of digits matches [0-9]+ exactly where one digit
  // does, so runs are shortened to one digit first.
  std::string collapsed;
  collapsed.reserve(str.size());
  for (const char c : str) {
    if (IsAsciiDigit(c) && !collapsed.empty() && IsAsciiDigit(collapsed.back())) continue;
    collapsed += c;
  }
  return std::regex_search(collapsed, pattern);
}

std::string Compression(std::string_view str) {
  return engine::Base64::Encode(engine::Deflate::Compress(Bytes(str)), true);
}

std::string DeCompression(std::string_view str, std::size_t maxBytes) {
  const std::vector<std::uint8_t> packed = engine::Base64::Decode(str);
  const std::vector<std::uint8_t> bytes = engine::Deflate::Decompress(packed, maxBytes);
  std::string text(bytes.begin(), bytes.end());
  if (!engine::Utf16::IsValidUtf8(text)) text = engine::Utf16::FromUtf16(engine::Utf16::ToUtf16(text));
  return text;
}

}  // namespace StringExtensions
