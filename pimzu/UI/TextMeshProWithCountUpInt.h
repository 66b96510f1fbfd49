#pragma once
// The int count-up on the rich-text package's world-space text.
#include "engine/ui/RichTextWorld.h"
#include "pimzu/UI/CountUpIntText.h"

namespace Pimzu::UI {

class TextMeshProWithCountUpInt : public CountUpIntText<engine::RichTextWorld> {};

}  // namespace Pimzu::UI
