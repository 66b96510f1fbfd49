#pragma once
// The immediate-mode GUI's current event. Every frame delivers, in this order: Layout, then
// one event per input event of the frame's input step (in the order they came), then
// Repaint; OnGUI runs once per event on the started, enabled behaviours of active objects,
// by execution order. Only Repaint draws.
#include "engine/core/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class GUIEventType { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, ScrollWheel, Repaint, Layout, MouseDrag };

struct GUIEvent {
  GUIEventType type = GUIEventType::Layout;
  Vector2 mousePosition{0, 0};  // GUI pixels: origin top-left, y down
  Vector2 delta{0, 0};          // mouse movement, or the wheel for ScrollWheel
  int button = 0;
  KeyCode keyCode = KeyCode::None;

  bool isMouse() const {
    return type == GUIEventType::MouseDown || type == GUIEventType::MouseUp || type == GUIEventType::MouseMove ||
           type == GUIEventType::MouseDrag || type == GUIEventType::ScrollWheel;
  }
  bool isKey() const { return type == GUIEventType::KeyDown || type == GUIEventType::KeyUp; }

  static GUIEvent& current();
};

}  // namespace engine
