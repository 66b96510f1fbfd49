#pragma once
// The rich-text stand-in's text in world space (not on a canvas; takes no pointer input).
#include "engine/ui/RichTextBase.h"

namespace engine {

class RichTextWorld : public RichTextBase {
 public:
  RichTextWorld() { raycastTarget_ = false; }
};

}  // namespace engine
