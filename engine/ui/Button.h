#pragma once
// A control that raises onClick when the pointer is released over the object that took the
// press, while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;

  static void Reflect(TypeBuilder<Button>& t);

 protected:
  // Raises onClick when active and interactable.
  virtual void Press();
};

}  // namespace engine
