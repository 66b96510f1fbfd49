#pragma once
// The upgrade panel: power and magnet purchases, closed by its close or mask button.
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
  void UpdateButtons();
  void Show();
  void Hide();
  void SetPanel();
};
