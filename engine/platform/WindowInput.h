#pragma once
// Hands the window's pointer, touch and key events to a world's input queue (the queue
// injected input takes too). The mouse is the primary pointer;
// fingers are touches, numbered from 0 in the order they land (the first acts as the mouse
// too); Escape and the Android back key arrive as KeyCode Escape; arrows and WASD reach the
// joystick through the key state. Positions are turned from the window's drawable pixels
// into screen pixels: the picture is shown scaled to fit and centred (a lower
// Screen::SetResolution scales up), so the bars around it map outside the screen.
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

class World;

class WindowInput {
 public:
  // A drawable position (pixels from the bottom-left) in screen pixels.
  static Vector2 ToScreen(Vector2 drawable, int drawableWidth, int drawableHeight, int screenWidth, int screenHeight);
  // The input events one window event makes (none for window events); out is appended to.
  static void Translate(const PlatformEvent& event, int drawableWidth, int drawableHeight, int screenWidth,
                        int screenHeight, std::vector<InputEvent>& out);
  // Translates against the current screen size and queues the result on the world.
  static void Deliver(World& world, const PlatformEvent& event, int drawableWidth, int drawableHeight);
  // Lets go of every held mouse button, finger and key: after a focus loss their releases
  // never arrive.
  static void ReleaseAll(std::vector<InputEvent>& out);
  static void ReleaseAll(World& world);
  // Forgets fingers and held state (tests).
  static void Reset();
};

}  // namespace engine
