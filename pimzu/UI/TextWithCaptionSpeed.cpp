/*
 * Writes just the revealed start of the caption, turning a count of UTF-16 units into a byte
 * length.
 */
#include "pimzu/UI/TextWithCaptionSpeed.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/text/Utf16.h"

void TextWithCaptionSpeed::UpdateText(const std::string& caption, int displayCharacterCount) {
  shown_.assign(caption, 0, engine::Utf16::PrefixBytes(caption, displayCharacterCount));
  set_text(shown_);
}

ENGINE_TYPE(TextWithCaptionSpeed) { t.Base<TextWithCaptionSpeedParent>(); }
