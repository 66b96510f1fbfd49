/*
 * Pointer events drive the tint: down and a re-entry while held go through ChangeColor, up and an
 * exit while held through ToDefaultColor. Both stop the previous fades first, so two fades don't
 * write the same graphic. The colours recorded in Awake are the ones every return fades to.
 */
#include "pimzu/UI/SyncButtonPressedColor.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Extensions/TransformExtensions.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void SyncButtonPressedColor::Awake() {
  button = GetComponent<Button>();
  TransformExtensions::FindAllChildrensComponent<Graphic>(transform(),
                                                          [this](const Ref<Graphic>& g) { syncGraphics.push_back(g); });
  for (const Ref<Graphic>& g : syncGraphics) graphic2DefaultColorMap.emplace_back(g, g->color());
}

// The press is noted even without a button, but the tint needs the button's colours.
void SyncButtonPressedColor::OnPointerDown(PointerEventData&) {
  isPressed = true;
  if (button) ChangeColor(syncGraphics, button->colors().pressedColor);
}

void SyncButtonPressedColor::OnPointerUp(PointerEventData&) {
  // Cleared so that a later enter or exit without a press changes nothing.
  isPressed = false;
  ToDefaultColor(syncGraphics);
}

void SyncButtonPressedColor::OnPointerEnter(PointerEventData&) {
  if (isPressed && button) ChangeColor(syncGraphics, button->colors().pressedColor);
}

// isPressed stays set, which lets OnPointerEnter tint again when the pointer comes back.
void SyncButtonPressedColor::OnPointerExit(PointerEventData&) {
  if (isPressed) ToDefaultColor(syncGraphics);
}

void SyncButtonPressedColor::StopFades() {
  for (const Coroutine& c : fades) MonoBehaviourExtensions::SafeStopCoroutine(*this, c);
  fades.clear();
  // Stopped fades don't count down, so a count left over from them would keep the list from
  // emptying after the next change.
  runningFades = 0;
}

void SyncButtonPressedColor::Fade(const Ref<Graphic>& graphic, const Color& to) {
  const Color from = graphic->color();
  ++runningFades;
  // A stopped fade makes no final call, so only the fades of the last change count down.
  fades.push_back(MonoBehaviourExtensions::CallLerpSmooth(
      *this, fadeDuration,
      [graphic, from, to](float p) {
        if (graphic) graphic->set_color(from + (to - from) * Mathf::Clamp01(p));
      },
      [this] {
        if (--runningFades == 0) fades.clear();
      }));
}

// Multiplies the colour of the moment: a channel at 1 with a pressed tint of 0.8 heads for 0.8,
// but one caught at 0.9 on its way back heads for 0.72.
void SyncButtonPressedColor::ChangeColor(const Graphics& graphics, const Color& syncedColor) {
  StopFades();
  for (const Ref<Graphic>& g : graphics)
    if (g) Fade(g, g->color() * syncedColor);
}

void SyncButtonPressedColor::ToDefaultColor(const Graphics& graphics) {
  StopFades();
  for (const Ref<Graphic>& g : graphics) {
    if (!g) continue;
    // Looks the graphic up by reference; the first match is enough, and a graphic without a
    // recorded colour is left as it is.
    for (const auto& [recorded, color] : graphic2DefaultColorMap)
      if (recorded == g) {
        Fade(g, color);
        break;
      }
  }
}

void SyncButtonPressedColor::Reflect(TypeBuilder<SyncButtonPressedColor>& t) {
  t.Base<MonoBehaviour>().Requires<Button>().Field("fadeDuration", &SyncButtonPressedColor::fadeDuration);
}

ENGINE_TYPE(SyncButtonPressedColor) { SyncButtonPressedColor::Reflect(t); }
