/*
 * Awake records the descendants' colours and watches the selectable's interactable flag in late
 * update. Each later change of the flag stops the running fades and starts one per graphic,
 * towards the tinted or the recorded colour. OnEnable and Start write the tint without a fade when
 * the control is already disabled.
 */
#include "pimzu/UI/SyncButtonColor.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Extensions/TransformExtensions.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

// Also covers a missing selectable, so callers may dereference it once this returns true.
bool SyncButtonColor::IsColorTint() const {
  return selectable && selectable->transition() == Selectable::Transition::ColorTint;
}

void SyncButtonColor::Awake() {
  selectable = GetComponent<Selectable>();
  // Leaving here means no colours are recorded and nothing is watched, so a later switch to the
  // colour tint has no effect.
  if (!IsColorTint()) return;
  fadeDuration = selectable->colors().fadeDuration;
  TransformExtensions::FindAllChildrensComponent<Graphic>(
      transform(), [this](const Ref<Graphic>& g) { graphicDefaultColorMap.emplace_back(g, g->color()); });
  // The flag as first seen is skipped: only later changes fade.
  Ref<SyncButtonColor> self(this);
  // Flags of true, true, false, true in successive frames lead to two calls: false, then true.
  Rx::EveryLateUpdate(Ref<Component>(this))
      .Select([self](std::int64_t) { return self && self->selectable && self->selectable->interactable(); })
      .DistinctUntilChanged()
      .Skip(1)
      .Subscribe([self](const bool& interactable) {
        if (self) self->ChangeInteractable(interactable);
      })
      .AddTo(gameObject());
}

void SyncButtonColor::OnEnable() {
  if (IsColorTint() && !selectable->interactable()) ImmediateChangeDisabledColor();
}

void SyncButtonColor::Start() {
  if (IsColorTint() && !selectable->interactable()) ImmediateChangeDisabledColor();
}

void SyncButtonColor::StopFades() {
  for (const Coroutine& c : fades) MonoBehaviourExtensions::SafeStopCoroutine(*this, c);
  fades.clear();
}

void SyncButtonColor::ChangeInteractable(bool interactable) {
  StopFades();
  if (interactable) ChangeDefaultColor();
  else ChangeDisabledColor();
}

// Starts from the recorded colours, so calling it from both OnEnable and Start doesn't tint twice.
void SyncButtonColor::ImmediateChangeDisabledColor() {
  const Color disabled = selectable->colors().disabledColor;
  for (const auto& [g, recorded] : graphicDefaultColorMap)
    if (g) g->set_color(recorded * disabled);
}

void SyncButtonColor::Fade(const Ref<Graphic>& graphic, const Color& to) {
  const Color from = graphic->color();
  // The start colour is fixed when the fade begins; reading it anew at each step would bend the
  // blend.
  fades.push_back(MonoBehaviourExtensions::CallLerpSmooth(*this, fadeDuration, [graphic, from, to](float p) {
    if (graphic) graphic->set_color(from + (to - from) * Mathf::Clamp01(p));
  }));
}

void SyncButtonColor::ChangeDisabledColor() {
  const Color disabled = selectable->colors().disabledColor;
  for (const auto& [g, recorded] : graphicDefaultColorMap)
    if (g) Fade(g, g->color() * disabled);
}

void SyncButtonColor::ChangeDefaultColor() {
  if (!fades.empty()) StopFades();
  for (const auto& [g, recorded] : graphicDefaultColorMap)
    if (g) Fade(g, recorded);
}

void SyncButtonColor::Reflect(TypeBuilder<SyncButtonColor>& t) { t.Base<MonoBehaviour>().Requires<Selectable>(); }

ENGINE_TYPE(SyncButtonColor) { SyncButtonColor::Reflect(t); }
