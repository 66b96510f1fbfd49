#pragma once
// Routes pointer input to the UI. Each pointer event from the input step is raycast
// against the enabled GraphicRaycasters (topmost first) and dispatched as down, up, click,
// enter, exit, potential drag, begin drag, drag, end drag and scroll to active, enabled
// handlers, bubbling up to the nearest ancestor that handles it. A drag starts once the
// pointer has moved pixelDragThreshold pixels from the press. A scene needs one enabled
// EventSystem for the UI to take input.
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct InputEvent;
class PointerInputModule;
template <class C>
class TypeBuilder;

class EventSystem : public MonoBehaviour {
 public:
  EventSystem();
  ~EventSystem() override;

  // The first enabled event system of the current world.
  static Ref<EventSystem> current();
  static void set_current(const Ref<EventSystem>& value);

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void set_pixelDragThreshold(int v) { pixelDragThreshold_ = v < 0 ? 0 : v; }

  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  bool alreadySelecting() const { return selecting_; }
  void SetSelectedGameObject(const Ref<GameObject>& selected);
  void SetSelectedGameObject(const Ref<GameObject>& selected, BaseEventData& eventData);

  // Every UI element under eventData.position, topmost first (results is cleared first).
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // Whether the pointer (-1: the mouse or first touch) is over a UI element.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // The input step hands over each input event.
  void ProcessInputEvent(const InputEvent& event);

  static void Reflect(TypeBuilder<EventSystem>& t);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  int pixelDragThreshold_ = 10;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::unique_ptr<PointerInputModule> module_;
};

}  // namespace engine
