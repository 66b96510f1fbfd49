#pragma once
// Hands the window's pointer, touch and key events to the engine's input. Mouse is the
// primary pointer; the first finger acts as the mouse too; Escape and the Android back key
// arrive as KeyCode Escape; arrows and WASD reach the joystick through the key state.
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

class WindowInput {
 public:
  static void Deliver(const PlatformEvent& event);
  // The events delivered since the last call (for the input queue and tests).
  static std::vector<PlatformEvent> Take();
};

}  // namespace engine
