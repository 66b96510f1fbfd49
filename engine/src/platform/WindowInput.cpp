/*
 * Turns platform mouse, touch, key and scroll events into engine input events in screen
 * coordinates. One process-wide record of held buttons, fingers and keys decides which events
 * pass: releases without a press are dropped, as are repeated button and finger presses. Deliver
 * runs Translate and queues the result on the world's InputSystem, while ReleaseAll makes up the
 * releases for whatever is still held. There is no locking, so the calls belong on one thread.
 */
#include "engine/platform/WindowInput.h"

#include <algorithm>
#include <array>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/screen/Screen.h"
#include "engine/src/input/InputSystem.h"

namespace engine {

namespace {

struct Finger {
  long long platform = 0;
  int id = 0;
  Vector2 at;
};

struct State {
  std::vector<Finger> fingers;  // down now, with their touch ids
  std::array<bool, 8> buttons{};
  std::vector<int> keys;
  Vector2 mouse;
};

State& state() {
  static State s;
  return s;
}

// The pointer aims into the fingers vector, so it holds only until a finger is added or erased.
Finger* FindFinger(long long platform) {
  for (Finger& f : state().fingers)
    if (f.platform == platform) return &f;
  return nullptr;
}

// Ids are reused: with 0 and 1 down, lifting 0 gives the next finger 0 again, not 2. Call it only
// after FindFinger returned null, or the platform id is stored twice.
Finger& AddFinger(long long platform) {
  State& s = state();
  // The lowest id no finger down holds.
  int id = 0;
  while (std::any_of(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  s.fingers.push_back(Finger{platform, id, {}});
  return s.fingers.back();
}

}  // namespace

// Removes the offset of the fitted picture, then scales to screen size: with the area at x 100,
// 800 wide, and a 400 wide screen, 500 becomes (500 - 100) * 400 / 800 = 200. Points beside the
// picture are not clamped. An empty area returns the point as it came, which avoids dividing by
// zero.
Vector2 WindowInput::ToScreen(Vector2 p, int dw, int dh, int sw, int sh) {
  const PresentArea a = PresentArea::Fit(dw, dh, sw, sh);
  if (a.width <= 0 || a.height <= 0) return p;
  return Vector2((p.x - static_cast<float>(a.x)) * static_cast<float>(sw) / static_cast<float>(a.width),
                 (p.y - static_cast<float>(a.y)) * static_cast<float>(sh) / static_cast<float>(a.height));
}

void WindowInput::Translate(const PlatformEvent& e, int dw, int dh, int sw, int sh, std::vector<InputEvent>& out) {
  State& s = state();
  InputEvent ie;
  const Vector2 at = ToScreen(e.position, dw, dh, sw, sh);
  switch (e.type) {
    case PlatformEventType::MouseDown:
    case PlatformEventType::MouseUp: {
      const bool down = e.type == PlatformEventType::MouseDown;
      const auto b = static_cast<std::size_t>(std::clamp(e.button, 0, 7));
      if (s.buttons[b] == down) return;  // a release without its press (or the other way)
      s.buttons[b] = down;
      s.mouse = at;
      ie.type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
      ie.source = PointerSource::Mouse;
      ie.button = e.button;
      ie.position = at;
      break;
    }
    case PlatformEventType::MouseMove:
      s.mouse = at;
      ie.type = InputEventType::PointerMove;
      ie.source = PointerSource::Mouse;
      ie.position = at;
      break;
    case PlatformEventType::FingerDown:
    case PlatformEventType::FingerMove:
    case PlatformEventType::FingerUp: {
      const bool down = e.type == PlatformEventType::FingerDown;
      Finger* f = FindFinger(e.finger);
      if (down && f) return;  // already down
      if (!down && !f) return;  // moves and lifts of fingers that never landed here
      if (down) f = &AddFinger(e.finger);
      // Kept up to date so ReleaseAll can lift the finger where it was last seen.
      f->at = at;
      const int id = f->id;
      ie.type = down ? InputEventType::PointerDown
                     : e.type == PlatformEventType::FingerUp ? InputEventType::PointerUp : InputEventType::PointerMove;
      ie.source = PointerSource::Touch;
      ie.pointerId = id;
      ie.position = at;
      // Erased last, since f points into this vector; the id is then free for AddFinger.
      if (e.type == PlatformEventType::FingerUp)
        std::erase_if(s.fingers, [&](const Finger& x) { return x.platform == e.finger; });
      break;
    }
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp: {
      if (e.key <= 0) return;
      const bool down = e.type == PlatformEventType::KeyDown;
      const bool held = std::find(s.keys.begin(), s.keys.end(), e.key) != s.keys.end();
      if (!down && !held) return;
      // A repeated press adds no second entry but still goes out as another KeyDown, unlike
      // buttons and fingers.
      if (down && !held) s.keys.push_back(e.key);
      if (!down) std::erase(s.keys, e.key);
      ie.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
      ie.key = static_cast<KeyCode>(e.key);
      break;
    }
    case PlatformEventType::Scroll:
      ie.type = InputEventType::Scroll;
      ie.source = PointerSource::Mouse;
      ie.scrollDelta = e.scroll;
      // Uses the last position a mouse event gave, not the position of the scroll event.
      ie.position = s.mouse;
      break;
    default:
      return;
  }
  out.push_back(ie);
}

void WindowInput::Deliver(World& world, const PlatformEvent& e, int dw, int dh) {
  static std::vector<InputEvent> events;
  events.clear();
  Translate(e, dw, dh, Screen::width(), Screen::height(), events);
  InputSystem& input = world.GetSystem<InputSystem>();
  for (const InputEvent& ie : events) input.Enqueue(ie);
}

// The records are cleared along with the releases, so a real release that still arrives later is
// dropped by Translate.
void WindowInput::ReleaseAll(std::vector<InputEvent>& out) {
  State& s = state();
  for (std::size_t b = 0; b < s.buttons.size(); ++b) {
    if (!s.buttons[b]) continue;
    s.buttons[b] = false;
    InputEvent ie;
    ie.type = InputEventType::PointerUp;
    ie.source = PointerSource::Mouse;
    ie.button = static_cast<int>(b);
    ie.position = s.mouse;
    out.push_back(ie);
  }
  for (const Finger& f : s.fingers) {
    InputEvent ie;
    ie.type = InputEventType::PointerUp;
    ie.source = PointerSource::Touch;
    ie.pointerId = f.id;
    ie.position = f.at;
    out.push_back(ie);
  }
  s.fingers.clear();
  for (int k : s.keys) {
    InputEvent ie;
    ie.type = InputEventType::KeyUp;
    ie.key = static_cast<KeyCode>(k);
    out.push_back(ie);
  }
  s.keys.clear();
}

void WindowInput::ReleaseAll(World& world) {
  std::vector<InputEvent> events;
  ReleaseAll(events);
  InputSystem& input = world.GetSystem<InputSystem>();
  for (const InputEvent& ie : events) input.Enqueue(ie);
}

// Forgets what is held without sending any releases.
void WindowInput::Reset() { state() = State{}; }

}  // namespace engine
