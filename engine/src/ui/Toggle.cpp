/*
 * Holds an on/off state and shows it by fading a graphic's alpha to 1 or 0, flipping it on a left
 * click while active and interactable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<Toggle::ToggleTransition> {
  static constexpr bool defined = true;
  static constexpr std::pair<Toggle::ToggleTransition, const char*> names[] = {
      {Toggle::ToggleTransition::None, "None"}, {Toggle::ToggleTransition::Fade, "Fade"}};
};

void Toggle::set_graphic(const Ref<Graphic>& value) {
  graphic_ = value;
  PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback) {
  // An unchanged value neither restarts the fade nor calls listeners.
  if (isOn_ == value) return;
  isOn_ = value;
  PlayEffect(toggleTransition_ == ToggleTransition::None);
  // Runs last, so listeners already see the new isOn_.
  if (sendCallback) onValueChanged.Invoke(value);
}

void Toggle::PlayEffect(bool instant) {
  // The fade starts from whatever alpha the graphic has, so this only names the target.
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::EngineEnable() {
  Selectable::EngineEnable();
  // isOn_ can be filled in through reflection without Set, so the graphic is brought in line here,
  // without a fade.
  PlayEffect(true);
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic_)
      .Field("toggleTransition", &Toggle::toggleTransition_)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

ENGINE_TYPE(Toggle) { Toggle::Reflect(t); }

}  // namespace engine
