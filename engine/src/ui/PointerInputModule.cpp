/*
 * Turns raw input events into the pointer callbacks of UI objects. Process guards ProcessNow,
 * which finds the pointer's state, moves it, raycasts, updates hover and then presses, drags or
 * releases. The state kept per pointer ties a press to its later drag, click and release. Release
 * ends all pointers without clicks, and waits if an event is still being handled.
 */
#include "engine/src/ui/PointerInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/src/input/InputSystem.h"
#include "engine/src/ui/ExecuteEvents.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Mouse buttons 0, 1 and 2 become -1, -2 and -3, while touches keep their own ids.
int UIPointerId(const InputEvent& e) { return e.source == PointerSource::Mouse ? -1 - e.button : e.pointerId; }

// The deepest object that is an ancestor (or self) of both.
Ref<GameObject> FindCommonRoot(const Ref<GameObject>& a, const Ref<GameObject>& b) {
  if (!a || !b) return {};
  for (const Transform* ta = &a->transformRef(); ta; ta = ta->parentPtr())
    for (const Transform* tb = &b->transformRef(); tb; tb = tb->parentPtr())
      if (ta == tb) return Ref<GameObject>(ta->owner());
  return {};
}

// Lists objects from the deepest upwards and stops before stopAt; without a stop it runs up to the
// root.
std::vector<Ref<GameObject>> Chain(const Ref<GameObject>& from, const Ref<GameObject>& stopAt) {
  std::vector<Ref<GameObject>> out;
  if (!from) return out;
  for (const Transform* t = &from->transformRef(); t; t = t->parentPtr()) {
    if (stopAt && t->owner() == stopAt.get()) break;
    out.emplace_back(t->owner());
  }
  return out;
}
}  // namespace

World& PointerInputModule::world() const { return owner_.owner()->world(); }

PointerInputModule::Pointer& PointerInputModule::State(int pointerId) {
  Pointer& p = pointers_[pointerId];
  if (!p.data) {
    p.data = std::make_unique<PointerEventData>(Ref<EventSystem>(&owner_));
    p.data->pointerId = pointerId;
  }
  return p;
}

// Returns the movement of this one event, while d.delta adds up all movement within the frame:
// steps of 3 and 4 pixels return 3 and 4 and leave 7 in delta. The first position of a new pointer
// counts as no movement.
Vector2 PointerInputModule::Move(Pointer& p, Vector2 position) {
  PointerEventData& d = *p.data;
  const unsigned long long frame = world().time().frameCount;
  if (p.frame != frame) {
    p.frame = frame;
    d.delta = Vector2::zero;
  }
  if (p.fresh) {
    p.fresh = false;
    d.position = position;
    return Vector2::zero;
  }
  Vector2 moved = position - d.position;
  d.delta += moved;
  d.position = position;
  return moved;
}

void PointerInputModule::Raycast(PointerEventData& d) {
  owner_.RaycastAll(d, results_);
  // The first result is taken as the object under the pointer; with no hit, the previous one is
  // cleared.
  d.pointerCurrentRaycast = results_.empty() ? RaycastResult{} : results_.front();
}

void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& d, const Ref<GameObject>& newEnter) {
  auto exit = [&](IPointerExitHandler& h) { h.OnPointerExit(d); };
  auto enter = [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); };
  if (!newEnter || !d.pointerEnter) {
    // Walks a copy, because the handlers receive d and could change its list during the loop.
    auto hovered = d.hovered;
    for (auto& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(h, exit);
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter && d.pointerEnter == newEnter) return;
  // Moving between two buttons of one panel finds the panel as the common object, so it and its
  // parents get neither an exit nor an enter.
  Ref<GameObject> common = FindCommonRoot(d.pointerEnter, newEnter);
  for (auto& go : Chain(d.pointerEnter, common)) {
    ExecuteEvents::Execute<IPointerExitHandler>(go, exit);
    std::erase(d.hovered, go);
  }
  // Switched between the two loops, so exit handlers still see the old object and enter handlers
  // see the new one.
  d.pointerEnter = newEnter;
  for (auto& go : Chain(newEnter, common)) {
    ExecuteEvents::Execute<IPointerEnterHandler>(go, enter);
    d.hovered.push_back(go);
  }
}

void PointerInputModule::Press(PointerEventData& d) {
  d.eligibleForClick = true;
  d.delta = Vector2::zero;
  d.dragging = false;
  // Restored before the handlers run, since OnInitializePotentialDrag may turn it off for this
  // press, as Joystick does.
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  Ref<GameObject> current = d.pointerCurrentRaycast.gameObject;

  // A press elsewhere drops the selection.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != owner_.currentSelectedGameObject())
    owner_.SetSelectedGameObject({}, d);

  Ref<GameObject> pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // With no press handler, the click handler counts as the pressed object, so repeated clicks on
  // it are still counted.
  if (!pressed) pressed = click;
  const auto now = static_cast<float>(world().time().unscaledTime);
  // The time runs from press to press. Presses on one object at 1.0 and 1.2 seconds count 1 and 2;
  // a third at 1.6 starts again at 1.
  if (pressed && pressed == d.lastPress && now - d.clickTime < 0.3f) ++d.clickCount;
  else d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = current;
  d.pointerClick = click;
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  if (d.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Sends up, then click, then end of drag, and only afterwards clears the press that those handlers
// can read. A click needs the same handler under the pointer at press and release.
void PointerInputModule::ReleasePress(PointerEventData& d, bool exitAll) {
  ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  Ref<GameObject> current = d.pointerCurrentRaycast.gameObject;
  Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  if (d.pointerClick && d.pointerClick == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(d.pointerClick, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.pointerDrag && d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.eligibleForClick = false;
  // Saved before the reset, because Press compares against it to count repeated clicks.
  d.lastPress = d.pointerPress;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerClick.Reset();
  d.pointerDrag.Reset();
  d.dragging = false;
  // A lifted finger no longer hovers over anything, while a mouse stays over what is beneath it.
  if (exitAll) HandlePointerExitAndEnter(d, {});
  else HandlePointerExitAndEnter(d, current);
}

void PointerInputModule::Drag(PointerEventData& d, Vector2 moved) {
  if (!d.pointerDrag || moved.sqrMagnitude() == 0.0f) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(owner_.pixelDragThreshold());
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
    // starts the drag. The same event then goes on to send OnDrag.
    if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // Once something else is dragged, the pressed object is let go without a click.
  if (d.pointerPress != d.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Wraps ProcessNow, which has many early returns, so that the flag is cleared and a postponed
// release carried out after each of them.
void PointerInputModule::Process(const InputEvent& e) {
  processing_ = true;
  ProcessNow(e);
  processing_ = false;
  if (releasePending_) {
    releasePending_ = false;
    ReleaseNow();
  }
}

void PointerInputModule::ProcessNow(const InputEvent& e) {
  if (e.type == InputEventType::KeyDown || e.type == InputEventType::KeyUp) return;
  if (e.type == InputEventType::Scroll) {
    Pointer& p = State(-1);
    PointerEventData& d = *p.data;
    // Scrolling belongs to the mouse pointer and uses the mouse position known to the input
    // system, not one from the event.
    Move(p, world().GetSystem<InputSystem>().mousePosition());
    Raycast(d);
    d.scrollDelta = e.scrollDelta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(d); });
    d.scrollDelta = Vector2::zero;
    return;
  }
  bool touch = e.source == PointerSource::Touch;
  // The UI takes the primary mouse button only; other buttons just move the mouse.
  if (!touch && e.button != 0 && e.type != InputEventType::PointerMove) return;
  int id = UIPointerId(e);
  if (!touch && e.type == InputEventType::PointerMove) id = -1;
  // After Release has dropped a finger's state, its remaining moves and lift are ignored until it
  // presses again.
  if (touch && e.type != InputEventType::PointerDown && !pointers_.contains(id)) return;
  // A position that is no number: a press or a move is dropped, a release lands where the
  // pointer last was.
  const bool finite = std::isfinite(e.position.x) && std::isfinite(e.position.y);
  if (!finite && e.type != InputEventType::PointerUp) return;
  Pointer& p = State(id);
  PointerEventData& d = *p.data;
  const Vector2 position = finite ? e.position : d.position;
  switch (e.type) {
    case InputEventType::PointerDown:
      // A second press without a release between is ignored, so the running press is not
      // overwritten.
      if (p.pressed) return;
      Move(p, position);
      Raycast(d);
      // Hover is brought up to date before the press, so an object gets its enter before its down.
      HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject);
      p.pressed = true;
      Press(d);
      break;
    case InputEventType::PointerMove: {
      Vector2 moved = Move(p, position);
      Raycast(d);
      HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject);
      if (p.pressed) Drag(d, moved);
      break;
    }
    case InputEventType::PointerUp:
      if (!p.pressed) return;
      Move(p, position);
      Raycast(d);
      p.pressed = false;
      ReleasePress(d, touch);
      // Erased last, because p and d refer into this entry.
      if (touch) pointers_.erase(id);
      break;
    default:
      break;
  }
}

bool PointerInputModule::IsPointerOver(int pointerId) const {
  auto over = [](const Pointer& p) { return p.data && static_cast<bool>(p.data->pointerEnter); };
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) return over(it->second);
  // The mouse id also answers for fingers, so a check for -1 works on touch screens.
  if (pointerId == -1)
    for (const auto& [id, p] : pointers_)
      if (id >= 0 && over(p)) return true;
  return false;
}

void PointerInputModule::Release() {
  // A handler that switches the event system off must not pull the pointer from under
  // the event being processed.
  if (processing_) {
    releasePending_ = true;
    return;
  }
  ReleaseNow();
}

void PointerInputModule::ReleaseNow() {
  // The map is emptied before the callbacks run, so a handler that calls back in finds no pointers
  // and none is released twice.
  auto all = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, p] : all) {
    PointerEventData& d = *p.data;
    // A pressed pointer gets its up and end of drag but no click; hover is ended for the unpressed
    // ones as well.
    if (p.pressed) {
      ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    HandlePointerExitAndEnter(d, {});
  }
}

}  // namespace engine
