#pragma once
// The immediate-mode GUI's current event: OnGUI runs once per event (layout and repaint
// every frame, one more per input event).
#include "engine/math/Vector2.h"

namespace engine {

enum class GUIEventType { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, ScrollWheel, Repaint, Layout, MouseDrag };

struct GUIEvent {
  GUIEventType type = GUIEventType::Layout;
  Vector2 mousePosition{0, 0};
  static GUIEvent& current();
};

}  // namespace engine
