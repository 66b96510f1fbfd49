#pragma once
// A caption text that writes the whole caption with the unrevealed rest inside a fully
// transparent colour tag, so the text keeps its final layout while it is revealed. The
// caption's own markup tags take no width and are kept whole: the revealed part keeps them
// all, the hidden rest keeps those that shape the layout and drops its colour tags (which
// would otherwise show hidden text). Needs the text's rich-text option on.
#include "pimzu/UI/TextWithCaptionSpeedParent.h"

class RichTextWithCaptionSpeed : public TextWithCaptionSpeedParent {
 protected:
  void UpdateText(const std::string& currentText, int displayCharacterCount) override;
  int CaptionLength(const std::string& caption) const override;
};
