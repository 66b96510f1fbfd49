#pragma once
// The int count-up on the rich-text package's canvas text.
#include "engine/ui/RichText.h"
#include "pimzu/UI/CountUpIntText.h"

namespace Pimzu::UI {

class TextMeshProUGUIWithCountUpInt : public CountUpIntText<engine::RichText> {};

}  // namespace Pimzu::UI
