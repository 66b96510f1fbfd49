/*
 * Reveals a caption step by step while its whole text stays in the layout: the part not yet due is
 * made transparent instead of being cut off. CaptionLength and UpdateText walk the string in the
 * same way, tags apart from text runs, and both count UTF-16 units without tags, so the length is
 * the count at which everything is revealed.
 */
#include "pimzu/UI/RichTextWithCaptionSpeed.h"

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "engine/text/Utf16.h"
#include "engine/ui/RichTextParser.h"

using engine::RichTextParser;

namespace {

// The end of the text run that starts at pos (up to the next '<' that may open a tag).
std::size_t RunEnd(std::string_view s, std::size_t pos) {
  // The search starts after pos, so a '<' that opens no tag is taken as text and a run is never
  // empty; the loops rely on this to advance.
  const std::size_t next = s.find('<', pos + 1);
  return next == std::string_view::npos ? s.size() : next;
}

}  // namespace

int RichTextWithCaptionSpeed::CaptionLength(const std::string& caption) const {
  const std::string_view s = caption;
  int units = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    if (const std::size_t tag = RichTextParser::TagAt(s, pos)) {
      pos += tag;
      continue;
    }
    const std::size_t end = RunEnd(s, pos);
    units += engine::Utf16::Length(s.substr(pos, end - pos));
    pos = end;
  }
  return units;
}

// For "ab<b>cd</b>" and a count of 3 the result is "ab<b>c<color=#ffffff00>d</b></color>".
void RichTextWithCaptionSpeed::UpdateText(const std::string& caption, int displayCharacterCount) {
  const std::string_view s = caption;
  shown_.clear();
  int remaining = displayCharacterCount;
  std::size_t pos = 0;
  // The revealed units with every tag among them; tags right at the cut go with the rest.
  while (pos < s.size() && remaining > 0) {
    if (const std::size_t tag = RichTextParser::TagAt(s, pos)) {
      shown_.append(s.substr(pos, tag));
      pos += tag;
      continue;
    }
    const std::size_t end = RunEnd(s, pos);
    const std::string_view run = s.substr(pos, end - pos);
    const int units = engine::Utf16::Length(run);
    if (units <= remaining) {
      shown_.append(run);
      remaining -= units;
      pos = end;
    } else {
      const std::size_t cut = engine::Utf16::PrefixBytes(run, remaining);
      shown_.append(run.substr(0, cut));
      pos += cut;
      // Ends the loop with pos at the cut, where the transparent part takes over.
      remaining = 0;
    }
  }
  shown_.append("<color=#ffffff00>");
  while (pos < s.size()) {
    bool isColor = false;
    if (const std::size_t tag = RichTextParser::TagAt(s, pos, &isColor)) {
      // Colour tags are dropped from the hidden part, since a colour of their own would override
      // the transparent one and show the text too early. Other tags stay, to keep its size and
      // style.
      if (!isColor) shown_.append(s.substr(pos, tag));
      pos += tag;
      continue;
    }
    const std::size_t end = RunEnd(s, pos);
    shown_.append(s.substr(pos, end - pos));
    pos = end;
  }
  shown_.append("</color>");
  set_text(shown_);
}

ENGINE_TYPE(RichTextWithCaptionSpeed) { t.Base<TextWithCaptionSpeedParent>(); }
