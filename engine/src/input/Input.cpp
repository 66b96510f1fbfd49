/*
 * The static face of the input system. Queries look up the running world's InputSystem and forward
 * to it, answering with false, zero or an empty list when there is no world. The Inject methods
 * build InputEvents and queue them through Enqueue, so they change nothing that queries see until
 * the next input step applies them.
 */
#include "engine/input/Input.h"

#include "engine/base/Exception.h"
#include "engine/src/input/InputSystem.h"

namespace engine {

namespace {
// The running world's input; with none, an error and a neutral answer.
InputSystem* InputOf(const char* api) {
  World* world = World::Find(api);
  return world ? &world->GetSystem<InputSystem>() : nullptr;
}

// Maps Mouse0..Mouse6 to buttons 0..6; for other keys it returns false and leaves button
// untouched.
bool MouseKey(KeyCode key, int& button) {
  int k = static_cast<int>(key);
  if (k < static_cast<int>(KeyCode::Mouse0) || k > static_cast<int>(KeyCode::Mouse6)) return false;
  button = k - static_cast<int>(KeyCode::Mouse0);
  return true;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
  InputSystem* s = InputOf("Input.GetKey");
  if (!s) return false;
  int b = 0;
  // Mouse codes must be routed to the button state: InputSystem's key lookups answer false for
  // them.
  return MouseKey(key, b) ? s->Mouse(b) : s->Key(key);
}

bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputOf("Input.GetKeyDown");
  if (!s) return false;
  int b = 0;
  return MouseKey(key, b) ? s->MouseDown(b) : s->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = InputOf("Input.GetKeyUp");
  if (!s) return false;
  int b = 0;
  return MouseKey(key, b) ? s->MouseUp(b) : s->KeyUp(key);
}

bool Input::anyKey() {
  InputSystem* s = InputOf("Input.anyKey");
  return s && s->AnyKey();
}

bool Input::anyKeyDown() {
  InputSystem* s = InputOf("Input.anyKeyDown");
  return s && s->AnyKeyDown();
}

bool Input::GetMouseButton(int button) {
  InputSystem* s = InputOf("Input.GetMouseButton");
  return s && s->Mouse(button);
}

bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputOf("Input.GetMouseButtonDown");
  return s && s->MouseDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputOf("Input.GetMouseButtonUp");
  return s && s->MouseUp(button);
}

Vector3 Input::mousePosition() {
  InputSystem* s = InputOf("Input.mousePosition");
  if (!s) return Vector3{0, 0, 0};
  Vector2 p = s->mousePosition();
  return Vector3{p.x, p.y, 0};
}

Vector2 Input::mouseScrollDelta() {
  InputSystem* s = InputOf("Input.mouseScrollDelta");
  return s ? s->scrollDelta() : Vector2::zero;
}

int Input::touchCount() {
  InputSystem* s = InputOf("Input.touchCount");
  if (!s) return 0;
  int n = static_cast<int>(s->touches().size());
  // Without multi-touch, three touches still count as one, in step with touches() below.
  return multiTouchEnabled_ ? n : (n > 0 ? 1 : 0);
}

Touch Input::GetTouch(int index) {
  // Bounded by touchCount(), so without multi-touch just index 0 can pass. With no running world
  // the count is 0 and every index throws here.
  if (index < 0 || index >= touchCount()) throw ArgumentOutOfRangeException("Index out of bounds.");
  return World::Require().GetSystem<InputSystem>().touches()[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::touches() {
  InputSystem* s = InputOf("Input.touches");
  if (!s) return {};
  std::vector<Touch> all = s->touches();
  // Touches are kept in the order they went down, so the one that stays is the oldest.
  if (!multiTouchEnabled_ && all.size() > 1) all.resize(1);
  return all;
}

void Input::InjectPointer(PointerAction action, Vector2 position, int id) {
  InputEvent e;
  // Injected pointers are fingers, so they become touches, and the first one down also acts as
  // mouse button 0.
  e.source = PointerSource::Touch;
  e.pointerId = id;
  e.position = position;
  e.type = action == PointerAction::Down ? InputEventType::PointerDown
           : action == PointerAction::Up ? InputEventType::PointerUp
                                         : InputEventType::PointerMove;
  Enqueue(e);
}

void Input::InjectKey(KeyCode key, bool down) {
  InputEvent e;
  e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
  e.key = key;
  Enqueue(e);
}

void Input::InjectScroll(Vector2 delta) {
  InputEvent e;
  e.type = InputEventType::Scroll;
  e.source = PointerSource::Mouse;
  e.scrollDelta = delta;
  // A scroll event has no position of its own; it gets the current pointer position so that
  // listeners can tell where it happened.
  e.position = World::Require().GetSystem<InputSystem>().mousePosition();
  Enqueue(e);
}

void Input::Enqueue(const InputEvent& event) { World::Require().GetSystem<InputSystem>().Enqueue(event); }

}  // namespace engine
