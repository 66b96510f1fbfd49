#pragma once
// The rich-text stand-in's text on a canvas.
#include "engine/ui/RichTextBase.h"

namespace engine {

class RichText : public RichTextBase {};

}  // namespace engine
