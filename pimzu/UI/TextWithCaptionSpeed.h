#pragma once
// A caption text that shows only the revealed units; a cut never halves a surrogate pair
// (the pair waits for the next unit).
#include "pimzu/UI/TextWithCaptionSpeedParent.h"

class TextWithCaptionSpeed : public TextWithCaptionSpeedParent {
 protected:
  void UpdateText(const std::string& currentText, int displayCharacterCount) override;
};
