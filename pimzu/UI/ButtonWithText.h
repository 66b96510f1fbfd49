#pragma once
// A button that knows its label: text reads and writes the label's text.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ButtonWithText : public engine::Button {
 public:
  // The label's text; "" without a label.
  std::string text() const;
  // Writes the label's text; nothing without a label.
  void set_text(const std::string& value);

  static void Reflect(engine::TypeBuilder<ButtonWithText>& t);

  // The label; set in content.
  engine::Ref<engine::Text> textObject;
};
