#pragma once
// The tints a selectable shows per state, multiplied by colorMultiplier, faded over
// fadeDuration seconds of real time.
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
  static constexpr bool kRecord = true;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  static ColorBlock defaultColorBlock() { return {}; }
};

}  // namespace engine
