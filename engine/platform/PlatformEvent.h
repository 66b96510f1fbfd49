#pragma once
// What the window reports between frames, already in the engine's terms: positions in
// drawable pixels from the bottom-left, keys in KeyCode numbering (the Android back key is
// Escape).
#include "engine/math/Vector2.h"

namespace engine {

enum class PlatformEventType {
  Quit,
  MouseDown,
  MouseMove,
  MouseUp,
  FingerDown,
  FingerMove,
  FingerUp,
  KeyDown,
  KeyUp,
  Scroll,
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
  Resized,
};

struct PlatformEvent {
  PlatformEventType type = PlatformEventType::MouseMove;
  Vector2 position;   // pointers
  Vector2 scroll;     // Scroll
  int button = 0;     // mouse: 0 primary, 1 secondary, 2 middle
  long long finger = 0;
  int key = 0;        // KeyCode number; 0 for keys the engine has no code for
  bool repeat = false;
  int width = 0;      // Resized: new drawable size
  int height = 0;
};

}  // namespace engine
