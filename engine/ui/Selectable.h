#pragma once
// Base of the controls: the interactable flag, the state (normal, highlighted, pressed,
// selected, disabled) and its transition on the target graphic.
//
// interactable() is the control's own flag; IsInteractable() also asks the canvas groups
// above, so a control under a non-interactable group ignores input and shows disabled.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;
class Image;
class Sprite;
template <class C>
class TypeBuilder;

struct SpriteState {
  static constexpr bool kRecord = true;
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable() const { return interactable_; }
  void set_interactable(bool value);
  Transition transition() const { return transition_; }
  void set_transition(Transition value);
  Ref<Graphic> targetGraphic() const { return targetGraphic_; }
  void set_targetGraphic(const Ref<Graphic>& value);
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& value);
  const SpriteState& spriteState() const { return spriteState_; }
  void set_spriteState(const SpriteState& value);
  // The target graphic as an image (empty when it is another graphic).
  Ref<Image> image() const;

  virtual bool IsInteractable() const;
  bool IsHighlighted() const;
  bool IsPressed() const;
  SelectionState currentSelectionState() const;
  // Makes this the event system's selected object.
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // A canvas group above changed; re-evaluates the state.
  virtual void OnCanvasGroupChanged();

  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState(bool instant = false);
  bool isPointerInside() const { return isPointerInside_; }
  bool isPointerDown() const { return isPointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SpriteState spriteState_;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
