/*
 * Forwards both accessors to the wired label and tests the reference on each call, so a label may
 * be assigned late or left out.
 */
#include "pimzu/UI/ButtonWithText.h"

#include "engine/reflect/FieldCodec.h"

std::string ButtonWithText::text() const { return textObject ? textObject->text() : std::string(); }

void ButtonWithText::set_text(const std::string& value) {
  if (textObject) textObject->set_text(value);
}

void ButtonWithText::Reflect(engine::TypeBuilder<ButtonWithText>& t) {
  t.Base<engine::Button>().Field("textObject", &ButtonWithText::textObject);
}

ENGINE_TYPE(ButtonWithText) { ButtonWithText::Reflect(t); }
