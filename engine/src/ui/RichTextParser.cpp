/*
 * Splits text with simple markup for bold, italic, color and size into runs of one style each.
 * Parse walks the text, flushes pending characters before a tag changes the style, and keeps
 * anything that is not a recognised tag as plain text. ApplyTag holds the tag rules and is shared
 * with TagAt, so both agree on what a tag is. ParsedText and VisibleLength are built on Parse.
 */
#include "engine/ui/RichTextParser.h"

#include <cctype>

#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

namespace engine {

namespace {

// Counted in bytes between the brackets. It keeps a stray '<' from pairing with a '>' far away.
constexpr std::size_t kMaxTagLength = 128;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is required, since std::tolower is undefined for negative values
  // such as UTF-8 bytes in a signed char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Strips one pair of quotes, and only when both ends match; a single quote character is left
// alone.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

// Valid UTF-8 for display: bad sequences and lone surrogates become U+FFFD.
std::string Clean(const std::string& s) { return Utf16::IsValidUtf8(s) ? s : Utf16::FromUtf16(Utf16::ToUtf16(s)); }

// The bottom entries of colors and sizes are the base style and are never popped, so back() is
// valid. Bold and italic are depth counters, so nested tags need as many closings.
struct State {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  int italic = 0;
};

// Applies one tag (the text between '<' and '>'); false when it is no tag of ours.
bool ApplyTag(std::string_view tag, State& st, const RichTextStyle& base) {
  // No space after '<': "a < b > c" is text.
  if (tag.empty() || tag.front() == ' ' || tag.front() == '\t') return false;
  // The whole tag must match, so "b " with a trailing space is not bold.
  std::string name = Lower(tag);
  if (name == "b") return ++st.bold, true;
  // Stopping at zero keeps a surplus closing tag from cancelling a later opening one. Such a tag
  // is still consumed and does not show.
  if (name == "/b") return st.bold = st.bold > 0 ? st.bold - 1 : 0, true;
  if (name == "i") return ++st.italic, true;
  if (name == "/i") return st.italic = st.italic > 0 ? st.italic - 1 : 0, true;
  if (name == "/color") {
    if (st.colors.size() > 1) st.colors.pop_back();
    return true;
  }
  if (name == "/size") {
    if (st.sizes.size() > 1) st.sizes.pop_back();
    return true;
  }
  auto eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  std::string key = Lower(tag.substr(0, eq));
  std::string_view value = Unquote(tag.substr(eq + 1));
  if (key == "color") {
    Color c;
    if (!RichTextParser::ParseColor(value, c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (key == "size") {
    if (value.empty()) return false;
    // A relative value has at least its sign left after a '%' is removed, so number.front() below
    // is valid. A '-' stays in place and is parsed as part of the number.
    bool relative = value.front() == '+' || value.front() == '-';
    bool percent = value.back() == '%';
    std::string_view number = value;
    if (percent) number.remove_suffix(1);
    if (relative && number.front() == '+') number.remove_prefix(1);
    float n = 0;
    if (number.empty() || !TryParseFloat(number, n) || n != n || n == Mathf::Infinity || n == Mathf::NegativeInfinity)
      return false;
    // Percent wins over a sign, and both refer to the base size, not the enclosing tag. With base
    // 36, "50%" and "+50%" give 18, "+4" gives 40 even inside another size tag, and "20" gives 20.
    float size = percent ? base.size * n / 100.0f : relative ? base.size + n : n;
    if (size < 0) size = 0;
    st.sizes.push_back(size);
    return true;
  }
  return false;
}

}  // namespace

// Accepts '#' with 3, 4, 6 or 8 hex digits, or one of the names below in any case. Alpha is 1
// unless given, and out is untouched on failure.
bool RichTextParser::ParseColor(std::string_view value, Color& out) {
  value = Trim(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    for (char c : hex)
      if (HexDigit(c) < 0) return false;
    auto two = [&](std::size_t i) { return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit: 8 becomes 136, the same as "88", and f becomes 255.
    auto one = [&](std::size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
    switch (hex.size()) {
      case 3: out = Color{one(0), one(1), one(2), 1}; return true;
      case 4: out = Color{one(0), one(1), one(2), one(3)}; return true;
      case 6: out = Color{two(0), two(2), two(4), 1}; return true;
      case 8: out = Color{two(0), two(2), two(4), two(6)}; return true;
      default: return false;
    }
  }
  static const std::pair<const char*, Color> names[] = {
      {"red", Color{1, 0, 0, 1}},          {"white", Color{1, 1, 1, 1}},        {"black", Color{0, 0, 0, 1}},
      {"green", Color{0, 1, 0, 1}},        {"blue", Color{0, 0, 1, 1}},         {"yellow", Color{1, 1, 0, 1}},
      {"orange", Color{1, 128.0f / 255.0f, 0, 1}}, {"purple", Color{160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1}}};
  std::string lower = Lower(value);
  for (const auto& [n, c] : names)
    if (lower == n) {
      out = c;
      return true;
    }
  return false;
}

std::vector<RichTextRun> RichTextParser::Parse(std::string_view text, const RichTextStyle& base, bool richText) {
  std::vector<RichTextRun> runs;
  State st;
  st.colors.push_back(base.color);
  st.sizes.push_back(base.size);
  std::string pending;
  auto style = [&] {
    RichTextRun r;
    r.color = st.colors.back();
    r.size = st.sizes.back();
    r.bold = base.bold || st.bold > 0;
    r.italic = base.italic || st.italic > 0;
    return r;
  };
  // Turns the pending characters into a run with the style in force now, so it must be called
  // before a tag is applied.
  auto flush = [&] {
    if (pending.empty()) return;
    RichTextRun r = style();
    r.text = Clean(pending);
    pending.clear();
    if (!runs.empty()) {
      // Joins neighbours of equal style. This also heals the split made when a flush was followed
      // by something that proved to be no tag.
      RichTextRun& last = runs.back();
      if (last.color.Equals(r.color) && last.size == r.size && last.bold == r.bold && last.italic == r.italic) {
        last.text += r.text;
        return;
      }
    }
    runs.push_back(std::move(r));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (richText && c == '<') {
      auto close = text.find('>', i + 1);
      if (close != std::string_view::npos && close - i - 1 <= kMaxTagLength) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // In "<<b>" the first '<' would enclose another one, so it stays text and the inner "<b>"
        // is still recognised.
        if (tag.find('<') == std::string_view::npos) {
          State before = st;
          flush();
          if (ApplyTag(tag, st, base)) {
            i = close + 1;
            continue;
          }
          st = before;
        }
      }
    }
    pending += c;
    ++i;
  }
  // Text after the last tag is still pending here. Tags left open simply last until the end.
  flush();
  return runs;
}

// Returns the tag's length in bytes with its brackets, or 0 when no tag starts at i: "<b>x" at 0
// gives 3. isColor may be null and is written only when a tag is found.
std::size_t RichTextParser::TagAt(std::string_view text, std::size_t i, bool* isColor) {
  if (i >= text.size() || text[i] != '<') return 0;
  auto close = text.find('>', i + 1);
  if (close == std::string_view::npos || close - i - 1 > kMaxTagLength) return 0;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  if (tag.find('<') != std::string_view::npos) return 0;
  State st;
  // Stand as the bottom entries that ApplyTag expects; their values do not affect the result.
  st.colors.push_back(Color{1, 1, 1, 1});
  st.sizes.push_back(36);
  if (!ApplyTag(tag, st, RichTextStyle{})) return 0;
  // An opening color tag shows as a second stack entry, but a closing one leaves the single entry
  // in place and has to be known by name.
  if (isColor) *isColor = st.colors.size() != 1 || Lower(tag) == "/color";
  return close + 1 - i;
}

// The style does not matter here, so the default one is used and only the text is joined.
std::string RichTextParser::ParsedText(std::string_view text, bool richText) {
  std::string out;
  for (const RichTextRun& r : Parse(text, RichTextStyle{}, richText)) out += r.text;
  return out;
}

int RichTextParser::VisibleLength(std::string_view text, bool richText) {
  return Utf16::Length(ParsedText(text, richText));
}

}  // namespace engine
