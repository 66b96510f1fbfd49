#pragma once
// The rich-text tags the texts use, parsed into styled runs:
//   <color=#RRGGBB> <color=#RRGGBBAA> (also #RGB, #RGBA and a few names) ... </color>
//   <b> ... </b>   <i> ... </i>   <size=n> (also n%, +n, -n) ... </size>
// Tags take no width. Anything that is not a well-formed known tag is shown as written.
// Run texts are valid UTF-8: invalid sequences and lone surrogates become U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextRun {
  std::string text;
  Color color{1, 1, 1, 1};
  float size = 0;
  bool bold = false;
  bool italic = false;
};

struct RichTextStyle {
  Color color{1, 1, 1, 1};
  float size = 36;
  bool bold = false;
  bool italic = false;
};

class RichTextParser {
 public:
  // Consecutive characters of equal style form one run; empty runs are left out. With
  // richText false the whole text is one run in the base style.
  static std::vector<RichTextRun> Parse(std::string_view text, const RichTextStyle& base, bool richText = true);
  // The text as shown, tags removed.
  static std::string ParsedText(std::string_view text, bool richText = true);
  // Length of the shown text in UTF-16 units.
  static int VisibleLength(std::string_view text, bool richText = true);
  // Bytes of the well-formed tag of ours that starts at byte i (0 when none starts there);
  // isColor tells a colour tag (opening or closing) from the others.
  static std::size_t TagAt(std::string_view text, std::size_t i, bool* isColor = nullptr);
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name; false for anything else.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
