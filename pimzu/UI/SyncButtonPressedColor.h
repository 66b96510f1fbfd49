#pragma once
// Carries a button's pressed tint over to the graphics below it while the button is held:
// down fades each descendant graphic to its current colour x the pressed colour, up fades
// back to the colours recorded on creation; leaving the button while held fades back and
// coming back tints again. The button's interactable flag is not consulted.
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Graphic;
template <class C>
class TypeBuilder;
}  // namespace engine

class SyncButtonPressedColor : public engine::MonoBehaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
 public:
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  static void Reflect(engine::TypeBuilder<SyncButtonPressedColor>& t);

 private:
  using Graphics = std::vector<engine::Ref<engine::Graphic>>;
  void ChangeColor(const Graphics& graphics, const engine::Color& syncedColor);
  void ToDefaultColor(const Graphics& graphics);
  // Stops the fades of the last change and empties the list.
  void StopFades();
  void Fade(const engine::Ref<engine::Graphic>& graphic, const engine::Color& to);

  float fadeDuration = 0.1f;
  Graphics syncGraphics;
  std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> graphic2DefaultColorMap;
  bool isPressed = false;
  engine::Ref<engine::Button> button;
  std::vector<engine::Coroutine> fades;
  // Fades of the last change still running; the list empties when the last one ends.
  int runningFades = 0;
};
