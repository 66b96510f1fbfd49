#include "engine/screen/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
  int width = 540;
  int height = 960;
  std::optional<Rect> safeArea;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::set_size(int width, int height) {
  State().width = std::max(width, 1);
  State().height = std::max(height, 1);
}

Rect Screen::safeArea() {
  const ScreenState& s = State();
  if (s.safeArea) return *s.safeArea;
  return Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::set_safeArea(std::optional<Rect> area) { State().safeArea = area; }

}  // namespace engine
