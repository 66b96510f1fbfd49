#pragma once
// The upgrade panel: power and magnet purchases, closed by its close or mask button, or by
// the back key while it is open (its close action sits on the back-button stack then; while
// a purchase plays the panel ignores the back key as it ignores its buttons).
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine
class UpgradeButton;

class UpgradePanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> _cg;
  engine::Ref<UpgradeButton> button_power;
  engine::Ref<UpgradeButton> button_magnet;
  engine::Ref<engine::Button> button_mask;
  engine::Ref<engine::Button> button_close;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateButtons();
  void Show();
  void Hide();
  void SetPanel();

 private:
  // Hides the panel and lets the player move again.
  void Close();
  void PushBackAction();

  bool backActionSet = false;
};
