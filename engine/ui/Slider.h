/*
 * Keeps a number within a range and lets presses and drags on the control change it. Writes with
 * and without notification both go through the virtual Set, so one override covers both. The
 * direction is split into an axis and a reverse flag.
 */
#pragma once
// A value between minValue and maxValue, set by dragging along the handle's (or the fill's)
// parent rectangle; value is clamped, rounded when wholeNumbers, and notifies only on a
// change.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Event<float> onValueChanged;

  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float v);
  float minValue() const { return minValue_; }
  void set_minValue(float v);
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool v);
  Direction direction() const { return direction_; }
  void set_direction(Direction v);
  Ref<RectTransform> fillRect() const { return fillRect_; }
  void set_fillRect(const Ref<RectTransform>& v);
  Ref<RectTransform> handleRect() const { return handleRect_; }
  void set_handleRect(const Ref<RectTransform>& v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  static void Reflect(TypeBuilder<Slider>& t);

 protected:
  void EngineEnable() override;
  virtual void Set(float input, bool sendCallback);
  void UpdateVisuals();

 private:
  float ClampValue(float input) const;
  // 0 is x and 1 is y, the same numbers as RectTransform::Axis. The || is evaluated before the ?:,
  // so BottomToTop matches neither test and gives 1.
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  // True where the value grows towards the left or downwards. With axis() it tells the four
  // directions apart: TopToBottom gives 1 and true, BottomToTop 1 and false.
  bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  void UpdateDrag(PointerEventData& eventData);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  // Equals the default minValue_, so a new slider starts inside its range.
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
