/*
 * Keeps an on/off state on top of the Selectable behaviour and takes clicks through
 * OnPointerClick. Both public setters go through the private Set and differ only in whether
 * listeners are told.
 */
#pragma once
// An on/off control: a click flips isOn; the check graphic shows while on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition : int { None = 0, Fade = 1 };

  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies only on a change.
  void set_isOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Ref<Graphic> graphic() const { return graphic_; }
  void set_graphic(const Ref<Graphic>& value);
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void set_toggleTransition(ToggleTransition v) { toggleTransition_ = v; }

  void OnPointerClick(PointerEventData& eventData) override;

  static void Reflect(TypeBuilder<Toggle>& t);

 protected:
  void EngineEnable() override;

 private:
  // Not virtual, so a subclass cannot step in on a change here.
  void Set(bool value, bool sendCallback);
  void PlayEffect(bool instant);

  // Starts on, so set_isOn(true) on a new toggle is no change and notifies nobody.
  bool isOn_ = true;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

}  // namespace engine
