#include "engine/ui/Button.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/PointerEventData.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>().Field("onClick", &Button::onClick); }

ENGINE_TYPE(Button) { Button::Reflect(t); }

}  // namespace engine
