#pragma once
// The input step: applies the queued events in order to the frame's input state and hands
// each accepted one on to the listeners (the UI event system) and to the GUI events.
#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnInputBegin() {}
  virtual void OnInputEvent(const InputEvent& /*event*/) {}
  virtual void OnInputEnd() {}
};

class InputSystem : public FrameSystem {
 public:
  static constexpr int kKeySlots = 512;
  static constexpr int kMouseButtons = 7;

  explicit InputSystem(World& world) : world_(world) {}

  void Enqueue(const InputEvent& event) { queue_.push_back(event); }
  void AddListener(InputListener* listener);
  void RemoveListener(InputListener* listener);

  void Input() override;

  // Edges and touch phases belong to the frame of the input step that set them: they read
  // the same until the next frame starts (also between frames), and no longer in the next
  // frame's fixed steps, which run before its input step.
  bool Key(KeyCode key) const { return Slot(held_, key); }
  bool KeyDown(KeyCode key) const { return Fresh() && Slot(down_, key); }
  bool KeyUp(KeyCode key) const { return Fresh() && Slot(up_, key); }
  bool AnyKey() const;
  bool AnyKeyDown() const;
  bool Mouse(int button) const { return ValidButton(button) && mouseHeld_[static_cast<std::size_t>(button)]; }
  bool MouseDown(int button) const {
    return Fresh() && ValidButton(button) && mouseDown_[static_cast<std::size_t>(button)];
  }
  bool MouseUp(int button) const { return Fresh() && ValidButton(button) && mouseUp_[static_cast<std::size_t>(button)]; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 scrollDelta() const { return Fresh() ? scrollDelta_ : Vector2::zero; }
  std::vector<Touch> touches() const;

 private:
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
  static bool Slot(const std::array<bool, kKeySlots>& a, KeyCode key) {
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::Mouse0) && k <= static_cast<int>(KeyCode::Mouse6)) return false;
    return k > 0 && k < kKeySlots && a[static_cast<std::size_t>(k)];
  }
  bool Fresh() const;
  // Starts a frame: edges cleared, ended touches gone, the rest stationary.
  void NewFrame();
  // Applies one event; false when it is dropped (a second finger without multi-touch).
  bool Apply(const InputEvent& e);
  void SetMouseButton(int button, bool down);
  Touch* FindTouch(int id);
  void QueueGUIEvent(const InputEvent& e);

  World& world_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> work_;
  std::vector<InputListener*> listeners_;
  std::array<bool, kKeySlots> held_{}, down_{}, up_{};
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vector2 mousePosition_;
  Vector2 scrollDelta_;
  std::vector<Touch> touches_;
  std::vector<int> ignoredFingers_;
  int primaryFinger_ = -1;  // the touch that acts as the mouse
  bool hasPrimary_ = false;
  unsigned long long stateFrame_ = 0;
};

}  // namespace engine
