/*
 * Applies queued input events to the held, edge and touch state. Input() clears the last frame's
 * edges when the frame number has moved on, takes the queue, and passes each event through Apply;
 * accepted events go to the GUI queue and then to the listeners. stateFrame_ records which frame
 * the edges and touch phases belong to, and the getters check it through Fresh(). One finger at a
 * time, the primary, doubles as mouse button 0.
 */
#include "engine/src/input/InputSystem.h"

#include <algorithm>

#include "engine/core/GUIEvent.h"
#include "engine/screen/Screen.h"

namespace engine {

void InputSystem::AddListener(InputListener* listener) {
  // A listener added twice is kept once, so it gets each event a single time.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void InputSystem::RemoveListener(InputListener* listener) { std::erase(listeners_, listener); }

// False from the moment the frame number advances until Input() runs; in that span the old edges
// are hidden, not yet cleared.
bool InputSystem::Fresh() const { return world_.time().frameCount == stateFrame_; }

void InputSystem::NewFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  scrollDelta_ = Vector2::zero;
  // Ended touches stay in the list for the rest of their frame so that callers can see the Ended
  // phase; they go here, at the start of the next.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero;
  }
}

// With stale state this returns what NewFrame() would leave, without changing anything.
std::vector<Touch> InputSystem::touches() const {
  if (Fresh()) return touches_;
  std::vector<Touch> out;
  for (Touch t : touches_) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero;
    out.push_back(t);
  }
  return out;
}

void InputSystem::Input() {
  const unsigned long long frame = world_.time().frameCount;
  // A second input step in the same frame skips this, so its edges, scroll and touch movement add
  // to those already there.
  if (frame != stateFrame_) {
    NewFrame();
    stateFrame_ = frame;
  }
  // Events queued while these run (a handler injecting input) wait for the next step.
  work_.clear();
  // Leaves queue_ empty for Enqueue, so an event added by a handler cannot reallocate the vector
  // being iterated below.
  work_.swap(queue_);
  for (InputListener* l : listeners_) World::Guard([&] { l->OnInputBegin(); });
  for (const InputEvent& e : work_) {
    if (!Apply(e)) continue;
    // Must follow Apply: it reads the updated pointer position, held buttons and primary finger.
    QueueGUIEvent(e);
    for (InputListener* l : listeners_) World::Guard([&] { l->OnInputEvent(e); });
  }
  for (InputListener* l : listeners_) World::Guard([&] { l->OnInputEnd(); });
}

bool InputSystem::AnyKey() const {
  return std::find(held_.begin(), held_.end(), true) != held_.end() ||
         std::find(mouseHeld_.begin(), mouseHeld_.end(), true) != mouseHeld_.end();
}

bool InputSystem::AnyKeyDown() const {
  if (!Fresh()) return false;
  return std::find(down_.begin(), down_.end(), true) != down_.end() ||
         std::find(mouseDown_.begin(), mouseDown_.end(), true) != mouseDown_.end();
}

void InputSystem::SetMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  auto b = static_cast<std::size_t>(button);
  // Repeating the current state sets no edge. A press and release within one frame sets both
  // edges, though the button ends up not held.
  if (mouseHeld_[b] == down) return;
  mouseHeld_[b] = down;
  (down ? mouseDown_ : mouseUp_)[b] = true;
}

// Skips ended touches, so a finger id that lifts and presses again within a frame gets a new entry
// beside the ended one.
Touch* InputSystem::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

bool InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      int k = static_cast<int>(e.key);
      // Mouse codes sent as keys share the button state, so GetKey(Mouse0) and GetMouseButton(0)
      // agree.
      if (k >= static_cast<int>(KeyCode::Mouse0) && k <= static_cast<int>(KeyCode::Mouse6)) {
        SetMouseButton(k - static_cast<int>(KeyCode::Mouse0), e.type == InputEventType::KeyDown);
        return true;
      }
      // Slot 0 and codes beyond the arrays are dropped, which also guards the indexing below.
      if (k <= 0 || k >= kKeySlots) return false;
      auto s = static_cast<std::size_t>(k);
      bool down = e.type == InputEventType::KeyDown;
      if (held_[s] != down) {
        held_[s] = down;
        (down ? down_ : up_)[s] = true;
      }
      return true;
    }
    case InputEventType::Scroll:
      scrollDelta_ += e.scrollDelta;
      return true;
    default:
      break;
  }
  if (e.source == PointerSource::Mouse) {
    mousePosition_ = e.position;
    if (e.type == InputEventType::PointerDown) SetMouseButton(e.button, true);
    if (e.type == InputEventType::PointerUp) SetMouseButton(e.button, false);
    return true;
  }
  // Fingers.
  auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.pointerId);
  // A finger refused at its press stays ignored until it lifts, even if the other finger lifts or
  // multi-touch is turned on meanwhile. Its moves would otherwise pass as those of a finger that
  // is not down.
  if (ignored != ignoredFingers_.end()) {
    if (e.type == InputEventType::PointerUp) ignoredFingers_.erase(ignored);
    return false;
  }
  Touch* t = FindTouch(e.pointerId);
  switch (e.type) {
    case InputEventType::PointerDown: {
      if (t) return false;  // already down
      bool anyDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& x) {
        return x.phase != TouchPhase::Ended && x.phase != TouchPhase::Canceled;
      });
      if (anyDown && !Input::multiTouchEnabled()) {
        ignoredFingers_.push_back(e.pointerId);
        return false;
      }
      Touch nt;
      nt.fingerId = e.pointerId;
      nt.position = nt.rawPosition = e.position;
      nt.phase = TouchPhase::Began;
      touches_.push_back(nt);
      // Fingers already down are not promoted when the primary lifts; the next new press takes the
      // role.
      if (!hasPrimary_) {
        hasPrimary_ = true;
        primaryFinger_ = e.pointerId;
        mousePosition_ = e.position;
        SetMouseButton(0, true);
      }
      return true;
    }
    case InputEventType::PointerMove:
      if (!t) {
        // A finger that is not down only moves the pointer position.
        if (!hasPrimary_) mousePosition_ = e.position;
        return true;
      }
      // Movement adds up over the frame: x going 10, 14, 20 gives a delta of 4 + 6 = 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // Began outlasts moves in the same frame, so the start of a touch is not missed.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      if (hasPrimary_ && primaryFinger_ == e.pointerId) mousePosition_ = e.position;
      return true;
    case InputEventType::PointerUp:
      if (!t) return false;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Ended;
      if (hasPrimary_ && primaryFinger_ == e.pointerId) {
        mousePosition_ = e.position;
        SetMouseButton(0, false);
        // primaryFinger_ keeps its value on purpose: QueueGUIEvent runs after this and compares it
        // to recognise this release as the mouse's.
        hasPrimary_ = false;
      }
      return true;
    default:
      return false;
  }
}

void InputSystem::QueueGUIEvent(const InputEvent& e) {
  GUIEvent g;
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      g.type = e.type == InputEventType::KeyDown ? GUIEventType::KeyDown : GUIEventType::KeyUp;
      g.keyCode = e.key;
      break;
    case InputEventType::Scroll:
      g.type = GUIEventType::ScrollWheel;
      g.delta = e.scrollDelta;
      break;
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
    case InputEventType::PointerMove: {
      // The GUI sees the mouse: mouse events and the finger that acts as the mouse.
      bool primary = e.source == PointerSource::Mouse || (hasPrimary_ && primaryFinger_ == e.pointerId) ||
                     (e.type == InputEventType::PointerUp && !hasPrimary_ && e.source == PointerSource::Touch &&
                      primaryFinger_ == e.pointerId);
      if (!primary) return;
      g.button = e.source == PointerSource::Mouse ? e.button : 0;
      if (e.type == InputEventType::PointerDown) g.type = GUIEventType::MouseDown;
      else if (e.type == InputEventType::PointerUp) g.type = GUIEventType::MouseUp;
      else g.type = std::find(mouseHeld_.begin(), mouseHeld_.end(), true) != mouseHeld_.end() ? GUIEventType::MouseDrag
                                                                                          : GUIEventType::MouseMove;
      break;
    }
  }
  // GUI coordinates start at the top: on a screen 600 high, y = 100 becomes 500.
  g.mousePosition = Vector2(mousePosition_.x, static_cast<float>(Screen::height()) - mousePosition_.y);
  world_.QueueGUIEvent(g);
}

}  // namespace engine
