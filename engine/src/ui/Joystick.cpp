/*
 * Turns a pointer drag or held keys into a stick direction of length at most 1 and moves the
 * handle to match. A press claims the stick for one pointer and shows the base beneath it, drags
 * from that pointer feed SetInput, and its release centres and hides the stick. UpdateKeyboard
 * drives the same input while no pointer holds it. Horizontal and Vertical read the shared input
 * and apply snapping when it is switched on.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<Joystick::AxisOptions> {
  static constexpr bool defined = true;
  static constexpr std::pair<Joystick::AxisOptions, const char*> names[] = {
      {Joystick::AxisOptions::Both, "Both"},
      {Joystick::AxisOptions::Horizontal, "Horizontal"},
      {Joystick::AxisOptions::Vertical, "Vertical"}};
};

void Joystick::set_baseRadius(float v) {
  // Negative and NaN radii become 0, because neither compares greater than zero.
  baseRadius_ = v > 0 ? v : 0;
  ApplySizes();
}

void Joystick::set_handleRadius(float v) {
  handleRadius_ = v > 0 ? v : 0;
  ApplySizes();
}

// Pushes the two radii into the rectangles as diameters. The handle is anchored to the middle of
// its parent so that an anchored position of zero means centred, which PlaceHandle relies on.
void Joystick::ApplySizes() {
  if (RectTransform* bg = background_.get()) {
    bg->set_pivot(Vector2{0.5f, 0.5f});
    bg->set_sizeDelta(Vector2{baseRadius_ * 2, baseRadius_ * 2});
  }
  if (RectTransform* h = handle_.get()) {
    h->set_anchorMin(Vector2{0.5f, 0.5f});
    h->set_anchorMax(Vector2{0.5f, 0.5f});
    h->set_pivot(Vector2{0.5f, 0.5f});
    h->set_sizeDelta(Vector2{handleRadius_ * 2, handleRadius_ * 2});
  }
}

float Joystick::SnapFloat(float value, int axis) const {
  if (value == 0) return value;
  if (axisOptions_ == AxisOptions::Both) {
    // The unsigned angle from straight up, 0 to 180 degrees, splits the circle into eight
    // directions of 45 degrees. Input (0.9, 0.1) is about 84 degrees from up, so vertical snaps to
    // 0 and horizontal to 1; (0.7, 0.7) at 45 degrees gives 1 on both.
    float angle = Vector2::Angle(input_, Vector2::up);
    if (axis == 0) {
      if (angle < 22.5f || angle > 157.5f) return 0;
    } else if (angle > 67.5f && angle < 112.5f) {
      return 0;
    }
  }
  return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const { return snapX_ ? SnapFloat(input_.x, 0) : input_.x; }

float Joystick::Vertical() const { return snapY_ ? SnapFloat(input_.y, 1) : input_.y; }

void Joystick::SetInput(Vector2 raw) {
  // The unused axis is dropped before the length is taken, so it can neither lift the input over
  // the dead zone nor shorten the other axis when it is normalised.
  if (axisOptions_ == AxisOptions::Horizontal) raw.y = 0;
  if (axisOptions_ == AxisOptions::Vertical) raw.x = 0;
  if (raw.x != raw.x || raw.y != raw.y) raw = Vector2::zero;
  float magnitude = raw.magnitude();
  // Input under the dead zone reads as zero, and what passes it is not rescaled: with a dead zone
  // of 0.2, 0.25 stays 0.25.
  if (magnitude < deadZone_ || magnitude == 0) {
    input_ = Vector2::zero;
  } else {
    input_ = magnitude > 1 ? raw / magnitude : raw;
  }
}

void Joystick::PlaceHandle() {
  if (RectTransform* h = handle_.get()) h->set_anchoredPosition(input_ * (baseRadius_ * handleRange_));
}

void Joystick::Hide() {
  if (RectTransform* bg = background_.get()) bg->owner()->SetActive(false);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
  // The stick follows at once, not after the drag threshold.
  eventData.useDragThreshold = false;
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
  if (pointerHeld_) return;  // a second finger does not take the stick over
  // Remembers the owning pointer, since OnDrag and OnPointerUp ignore events from others.
  pointerHeld_ = true;
  pointerId_ = eventData.pointerId;
  keyboardHeld_ = false;
  pressed = true;
  input_ = Vector2::zero;
  if (RectTransform* bg = background_.get()) {
    // The base appears under the pointer.
    if (auto* area = dynamic_cast<RectTransform*>(bg->parentPtr())) {
      Vector2 local;
      if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                   eventData.pressEventCamera(), local))
        bg->set_anchoredPosition(bg->AnchoredPositionAt(local));
    }
    bg->owner()->SetActive(true);
  }
  PlaceHandle();
}

// Measures the pointer's distance from the base centre in units of the base radius. Without a
// base, the place of the press serves as the centre.
void Joystick::OnDrag(PointerEventData& eventData) {
  if (!pointerHeld_ || eventData.pointerId != pointerId_) return;
  Ref<Camera> cam = eventData.pressEventCamera();
  Vector2 base = eventData.pressPosition;
  if (RectTransform* bg = background_.get()) base = RectTransformUtility::WorldToScreenPoint(cam, bg->position());
  float scale = 1;
  if (auto c = canvas()) scale = c->rootCanvas()->scaleFactor();
  // Pointer positions are in screen pixels, so the radius is scaled by the root canvas. Radius 100
  // at scale 2 is 200 pixels, and a pointer 100 pixels to the right reads 0.5.
  float radius = baseRadius_ * scale;
  if (!(radius > 0)) {
    SetInput(Vector2::zero);
  } else {
    SetInput((eventData.position - base) / radius);
  }
  PlaceHandle();
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
  if (!pointerHeld_ || eventData.pointerId != pointerId_) return;
  pointerHeld_ = false;
  pressed = false;
  input_ = Vector2::zero;
  PlaceHandle();
  Hide();
}

void Joystick::UpdateKeyboard() {
  if (pointerHeld_) return;
  const InputSystem& input = owner()->world().GetSystem<InputSystem>();
  auto held = [&input](KeyCode a, KeyCode b) { return input.Key(a) || input.Key(b); };
  // Opposite keys cancel out. Up and right together give (1, 1), which SetInput shortens to about
  // (0.71, 0.71), so diagonals are no stronger than straight directions.
  float x = (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) - (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
  float y = (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) - (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
  if (x != 0 || y != 0) {
    keyboardHeld_ = true;
    pressed = true;
    SetInput(Vector2{x, y});
    // Resets once when the keys are let go; without the flag, the idle state would be written
    // again on each call.
    PlaceHandle();
  } else if (keyboardHeld_) {
    keyboardHeld_ = false;
    pressed = false;
    input_ = Vector2::zero;
    PlaceHandle();
  }
}

void Joystick::EngineAwake() {
  // A base that sits on the joystick's own object is left on, because switching it off would
  // switch the joystick off too.
  ApplySizes();
  // Floating: the base shows only while a pointer holds the stick.
  if (RectTransform* bg = background_.get(); bg && bg->owner() != owner()) bg->owner()->SetActive(false);
  Graphic::EngineAwake();
}

void Joystick::EngineEnable() {
  UISystem::Of(owner()->world()).AddJoystick(*this);
  Graphic::EngineEnable();
}

void Joystick::EngineDisable() {
  Graphic::EngineDisable();
  UISystem::Of(owner()->world()).RemoveJoystick(*this);
  // Forgets the holder, so a stick disabled in mid-press accepts a new press when it is enabled
  // again.
  pointerHeld_ = false;
  keyboardHeld_ = false;
  pressed = false;
  input_ = Vector2::zero;
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
  t.Base<Graphic>()
      .Field("background", &Joystick::background_)
      .Field("handle", &Joystick::handle_)
      .Field("baseRadius", &Joystick::baseRadius_)
      .Field("handleRadius", &Joystick::handleRadius_)
      .Field("deadZone", &Joystick::deadZone_)
      .Field("handleRange", &Joystick::handleRange_)
      .Field("axisOptions", &Joystick::axisOptions_)
      .Field("snapX", &Joystick::snapX_)
      .Field("snapY", &Joystick::snapY_);
}

ENGINE_TYPE(Joystick) { Joystick::Reflect(t); }

}  // namespace engine
