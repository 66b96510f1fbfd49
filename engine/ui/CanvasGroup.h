#pragma once
// Switches a whole UI subtree: alpha multiplies its graphics, interactable false makes the
// selectables inside ignore input, blocksRaycasts false lets pointer rays pass through
// (true blocks even when not interactable). ignoreParentGroups stops the walk upward.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class GameObject;
template <class C>
class TypeBuilder;

class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float v);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool v);

  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) const override;

  // Whether the enabled groups on the object and above let selectables there take input.
  static bool AllowsInteraction(const GameObject& object);
  // The product of the enabled groups' alphas on the object and above.
  static float EffectiveAlpha(const GameObject& object);

  static void Reflect(TypeBuilder<CanvasGroup>& t);

 protected:
  void EngineEnable() override { NotifySelectables(); }
  void EngineDisable() override { NotifySelectables(); }

 private:
  void NotifySelectables();

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
