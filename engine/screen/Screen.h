#pragma once
// The render resolution in pixels and the safe area. The window sets the size; tests set it
// directly. Default 540 x 960 (portrait).
#include <optional>

#include "engine/math/Rect.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 are raised to 1.
  static void set_size(int width, int height);
  // Pixels, y from the bottom; the whole screen unless one was set.
  static Rect safeArea();
  static void set_safeArea(std::optional<Rect> area);
};

}  // namespace engine
