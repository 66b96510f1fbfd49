/*
 * Boils pointer, selection and interactability flags down to one visual state and shows it as a
 * tint or an override sprite. Handlers and setters store their flag or setting, then call
 * EvaluateAndTransitionToSelectionState, which picks the state by priority and hands it to
 * DoStateTransition. The selection itself belongs to the world's current event system: a left
 * press or Select asks it to change, and hasSelection_ follows through OnSelect and OnDeselect or
 * is picked up on enable. Enabling applies the state at once, while disabling clears the flags and
 * the visuals.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<Selectable::Transition> {
  static constexpr bool defined = true;
  static constexpr std::pair<Selectable::Transition, const char*> names[] = {
      {Selectable::Transition::None, "None"},
      {Selectable::Transition::ColorTint, "ColorTint"},
      {Selectable::Transition::SpriteSwap, "SpriteSwap"},
      {Selectable::Transition::Animation, "Animation"}};
};

namespace {
// The current event system of the world the selectable lives in.
Ref<EventSystem> EventSystemOf(const Component& selectable) {
  // A world without a UI system yields an empty Ref, so callers test the result before using it.
  UISystem* ui = selectable.owner()->world().FindSystem<UISystem>();
  return ui ? ui->currentEventSystem() : Ref<EventSystem>{};
}
}  // namespace

void Selectable::set_interactable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) {
    // Gives up the selection only if this object holds it; a selection elsewhere is left alone.
    if (auto es = EventSystemOf(*this); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject({});
  }
  EvaluateAndTransitionToSelectionState();
}

void Selectable::set_transition(Transition value) {
  transition_ = value;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::set_targetGraphic(const Ref<Graphic>& value) {
  targetGraphic_ = value;
  // Instant, so the new graphic takes on the current look without a fade.
  EvaluateAndTransitionToSelectionState(true);
}

void Selectable::set_colors(const ColorBlock& value) {
  colors_ = value;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::set_spriteState(const SpriteState& value) {
  spriteState_ = value;
  EvaluateAndTransitionToSelectionState();
}

Ref<Image> Selectable::image() const { return targetGraphic_.As<Image>(); }

// Both the control's own flag and the canvas groups must allow interaction, so interactable_ alone
// does not tell whether the control reacts.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(*owner()); }

bool Selectable::IsHighlighted() const { return isActiveAndEnabled() && IsInteractable() && isPointerInside_; }

bool Selectable::IsPressed() const { return isActiveAndEnabled() && IsInteractable() && isPointerDown_; }

// The first match wins when several flags hold. A selected control pressed under the pointer is
// Pressed, becomes Selected on release, and shows Highlighted only once it is deselected.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  auto es = EventSystemOf(*this);
  // While a selection change is already in progress the request is dropped, so changes do not
  // nest.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!owner()->activeInHierarchy()) return;
  Color tint = colors_.normalColor;
  // Stays empty for Normal, so a sprite swap back to Normal clears the override left by an earlier
  // state.
  Ref<Sprite> sprite;
  switch (state) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite;
      break;
  }
  switch (transition_) {
    case Transition::ColorTint:
      // The multiplier scales the tint before the fade: a channel of 0.5 with a multiplier of 2
      // gives 1. An instant change is a fade of zero length.
      if (Graphic* g = targetGraphic_.get())
        g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
      break;
    case Transition::SpriteSwap:
      if (auto img = image()) img->set_overrideSprite(sprite);
      break;
    case Transition::None:
    case Transition::Animation:
      break;
  }
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
  // Setters can still store values while the control is inactive; EngineEnable shows the result
  // later.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransitionToSelectionState(); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // A control that is not interactable takes no selection but still records the press. It stays
  // Disabled, and shows as Pressed if it becomes interactable while the button is held.
  if (IsInteractable()) {
    if (auto es = EventSystemOf(*this)) es->SetSelectedGameObject(gameObject(), eventData);
  }
  isPointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Releasing another button must not end a left press.
  if (eventData.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::EngineAwake() {
  // An assigned graphic takes precedence; the one on the same object is just the default.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
  MonoBehaviour::EngineAwake();
}

void Selectable::EngineEnable() {
  // OnDisable-time clearing dropped hasSelection_, so it is read back from the event system in
  // case this object is still, or has become, the selected one.
  if (auto es = EventSystemOf(*this); es && es->currentSelectedGameObject() == gameObject()) hasSelection_ = true;
  isPointerDown_ = false;
  // Skips the isActiveAndEnabled test of the evaluating helper, since the base class's enable step
  // has yet to run, and applies the state without a fade.
  DoStateTransition(currentSelectionState(), true);
  MonoBehaviour::EngineEnable();
}

void Selectable::EngineDisable() {
  MonoBehaviour::EngineDisable();
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
  // White and an empty override undo what the transitions applied; None and Animation apply
  // nothing here, so they have nothing to undo.
  if (transition_ == Transition::ColorTint) {
    if (Graphic* g = targetGraphic_.get()) g->CrossFadeColor(Color{1, 1, 1, 1}, 0, true, true);
  } else if (transition_ == Transition::SpriteSwap) {
    if (auto img = image()) img->set_overrideSprite({});
  }
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Base<MonoBehaviour>()
      .Field("interactable", &Selectable::interactable_)
      .Field("transition", &Selectable::transition_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Field("colors", &Selectable::colors_);
}

ENGINE_TYPE(Selectable) { Selectable::Reflect(t); }

}  // namespace engine
