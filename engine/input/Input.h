#pragma once
// Pointer, touch and key input of the current frame.
//
// Everything arrives as InputEvents in one queue: the window feeds real mouse, finger and
// key events, tests and the autoplay bot inject their own. The queue is applied in order at
// the next input step of the frame, each event also going on to the UI event system, the
// joystick and the GUI events. The Down/Up edges belong to that frame: true from its input
// step until the next frame starts (so not in the next frame's fixed steps). State lives in
// the current world.
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The sensor's physical pose; values the sensor reports beyond these pass through.
enum class DeviceOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;
  Vector2 deltaPosition;  // movement since the last frame
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };

// Fingers are touches (the first one also acts as the mouse); mouse events drive the mouse
// only and hover over the UI without a button held.
enum class PointerSource { Touch, Mouse };

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  PointerSource source = PointerSource::Touch;
  int pointerId = 0;      // finger id for touches
  int button = 0;         // mouse button for mouse events
  Vector2 position;       // pixels from the bottom-left
  Vector2 scrollDelta;    // Scroll only
  KeyCode key = KeyCode::None;
};

class Input {
 public:
  // false reports one touch only.
  static bool multiTouchEnabled() { return multiTouchEnabled_; }
  static void set_multiTouchEnabled(bool value) { multiTouchEnabled_ = value; }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // Buttons 0 (primary, also the first touch), 1 (secondary), 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left; z is 0.
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static int touchCount();
  // Throws ArgumentOutOfRangeException outside [0, touchCount).
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();

  // Unknown on desktop; tests and the platform set it.
  static DeviceOrientation deviceOrientation() { return deviceOrientation_; }
  static void set_deviceOrientation(DeviceOrientation value) { deviceOrientation_ = value; }

  // Queued for the next input step of the current world, in order.
  static void InjectPointer(PointerAction action, Vector2 position, int id = 0);
  static void InjectKey(KeyCode key, bool down);
  static void InjectScroll(Vector2 delta);
  // The path real input takes (the window's events).
  static void Enqueue(const InputEvent& event);

 private:
  static inline bool multiTouchEnabled_ = true;
  static inline DeviceOrientation deviceOrientation_ = DeviceOrientation::Unknown;
};

}  // namespace engine
