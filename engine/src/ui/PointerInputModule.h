#pragma once
// Turns input events into pointer events for the UI (see EventSystem.h).
#include <map>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem;
class World;

class PointerInputModule {
 public:
  explicit PointerInputModule(EventSystem& owner) : owner_(owner) {}

  void Process(const InputEvent& event);
  bool IsPointerOver(int pointerId) const;
  // Releases every pointer (the event system is switched off).
  void Release();

 private:
  struct Pointer {
    std::unique_ptr<PointerEventData> data;
    unsigned long long frame = 0;  // the frame whose movement data.delta holds
    bool fresh = true;
    bool pressed = false;
  };
  Pointer& State(int pointerId);
  // Moves the pointer; returns this event's movement.
  Vector2 Move(Pointer& p, Vector2 position);
  void Raycast(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, const Ref<GameObject>& newEnter);
  void Press(PointerEventData& data);
  void ReleasePress(PointerEventData& data, bool exitAll);
  void Drag(PointerEventData& data, Vector2 moved);

  void ProcessNow(const InputEvent& event);
  void ReleaseNow();
  World& world() const;

  EventSystem& owner_;
  std::map<int, Pointer> pointers_;
  bool processing_ = false;
  bool releasePending_ = false;
  std::vector<RaycastResult> results_;
};

}  // namespace engine
