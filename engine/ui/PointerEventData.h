#pragma once
// The state of one pointer as the event system hands it to handlers.
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

class BaseEventData {
 public:
  explicit BaseEventData(Ref<EventSystem> eventSystem = {}) : eventSystem_(std::move(eventSystem)) {}
  virtual ~BaseEventData() = default;
  Ref<EventSystem> eventSystem() const { return eventSystem_; }
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  Ref<EventSystem> eventSystem_;
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

  using BaseEventData::BaseEventData;

  int pointerId = -1;         // -1 mouse, else the finger
  Vector2 position{0, 0};     // pixels from the bottom-left
  Vector2 delta{0, 0};        // movement in the frame last processed (the release frame's at the end)
  Vector2 pressPosition{0, 0};
  Vector2 scrollDelta{0, 0};
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;      // the object whose handler took the press
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;   // what was under the pointer at the press
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;

  Ref<Camera> enterEventCamera() const;
  Ref<Camera> pressEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
