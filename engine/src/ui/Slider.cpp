/*
 * Maps a value within a range to the anchors of a fill and a handle, and maps pointer positions
 * back to values. UpdateDrag turns a press or drag into a position from 0 to 1, which
 * set_normalizedValue converts to the range. Set clamps and stores the value, redraws, and then
 * invokes onValueChanged if the caller asked for it, doing nothing when the value is unchanged.
 * Changing a limit or the rounding sends the stored value through Set again.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<Slider::Direction> {
  static constexpr bool defined = true;
  static constexpr std::pair<Slider::Direction, const char*> names[] = {
      {Slider::Direction::LeftToRight, "LeftToRight"},
      {Slider::Direction::RightToLeft, "RightToLeft"},
      {Slider::Direction::BottomToTop, "BottomToTop"},
      {Slider::Direction::TopToBottom, "TopToBottom"}};
};

// Orders the limits first, so a reversed range still clamps: with minValue_ 10 and maxValue_ 0, an
// input of 12 gives 10. Rounding comes last.
float Slider::ClampValue(float input) const {
  float lo = Mathf::Min(minValue_, maxValue_);
  float hi = Mathf::Max(minValue_, maxValue_);
  if (input != input) input = lo;  // NaN would otherwise stick
  float v = Mathf::Clamp(input, lo, hi);
  if (wholeNumbers_) v = Mathf::Round(v);
  return v;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

float Slider::normalizedValue() const {
  // A range without width has no position to compute, so it counts as 0. Otherwise 5 in 0 to 20
  // gives 0.25.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float input, bool sendCallback) {
  float v = ClampValue(input);
  // Repeated drag events at one spot neither redraw nor call listeners.
  if (value_ == v) return;
  value_ = v;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::set_minValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value survives the new limit, yet its place has moved: raising the
  // minimum from 0 to 5 with a maximum of 10 takes the value 5 from 0.5 to 0.
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_direction(Direction v) {
  direction_ = v;
  UpdateVisuals();
}

void Slider::set_fillRect(const Ref<RectTransform>& v) {
  fillRect_ = v;
  UpdateVisuals();
}

void Slider::set_handleRect(const Ref<RectTransform>& v) {
  handleRect_ = v;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 mn = Vector2::zero, mx = Vector2::one;
    // The fill grows from its starting edge: at n 0.25 it spans 0 to 0.25, or 0.75 to 1 when
    // reversed. The other axis stays fully stretched.
    if (reverseValue()) mn[a] = 1 - n;
    else mx[a] = n;
    fill->set_anchorMin(mn);
    fill->set_anchorMax(mx);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 mn = Vector2::zero, mx = Vector2::one;
    // Equal anchors on the sliding axis make the handle move without stretching.
    mn[a] = mx[a] = reverseValue() ? 1 - n : n;
    handle->set_anchorMin(mn);
    handle->set_anchorMax(mx);
  }
}

void Slider::UpdateDrag(PointerEventData& eventData) {
  // Along the rectangle the handle (else the fill) moves in.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.get()) area = dynamic_cast<RectTransform*>(h->parentPtr());
  if (!area)
    if (RectTransform* f = fillRect_.get()) area = dynamic_cast<RectTransform*>(f->parentPtr());
  if (!area) return;
  Rect r = area->rect();
  int a = axis();
  // Guards the division below against an area that has no extent yet.
  if (r.size()[a] <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  // Measured from the rectangle's own corner, so the pivot does not matter: corner -50, size 100
  // and local 25 give 0.75, which a reversed slider stores as 0.25.
  float n = Mathf::Clamp01((local[a] - r.position()[a]) / r.size()[a]);
  set_normalizedValue(reverseValue() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // Repeats the base class's button test and adds its own, because the base handler records a
  // press even on a control that is not interactable, and the value must not move then.
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::EngineEnable() {
  Selectable::EngineEnable();
  // Reflected fields are bound to the members directly, so a loaded value may not be clamped yet.
  // No callback is sent, and the redraw below covers a value that was already in range.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("onValueChanged", &Slider::onValueChanged);
}

ENGINE_TYPE(Slider) { Slider::Reflect(t); }

}  // namespace engine
