/*
 * Shows and hides the upgrade panel by switching its object on and off, which in turn adds and
 * removes its entry on the back-button stack. SetPanel fills both buttons from the player's levels
 * and coins, and a successful purchase fills them again. The close button, the mask and the back
 * key all end in Close.
 */
#include "game/UpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/PlayerManager.h"
#include "game/UpgradeButton.h"
#include "pimzu/Utilities/BackButtonManager.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void UpgradePanel::Start() {
  Ref<UpgradePanel> self(this);
  Rx::FromEvent(button_power->_button->onClick, button_power->_button)
      .Subscribe([self](const Unit&) {
        // canUpgrade is tested first, so a click on a locked button attempts no purchase. Both
        // buttons are refreshed, because the new power level also decides whether the magnet may
        // follow.
        if (self->button_power->canUpgrade && PlayerManager::Instance()->UpgradePower()) self->UpdateButtons();
      })
      .AddTo(gameObject());
  Rx::FromEvent(button_magnet->_button->onClick, button_magnet->_button)
      .Subscribe([self](const Unit&) {
        if (self->button_magnet->canUpgrade && PlayerManager::Instance()->UpgradeMagnet()) self->UpdateButtons();
      })
      .AddTo(gameObject());
  auto close = [self](const Unit&) { self->Close(); };
  Rx::FromEvent(button_mask->onClick, button_mask).Subscribe(close).AddTo(gameObject());
  Rx::FromEvent(button_close->onClick, button_close).Subscribe(close).AddTo(gameObject());
}

void UpgradePanel::Close() {
  Hide();
  PlayerManager::Instance()->canMovePlayer = true;
}

void UpgradePanel::OnEnable() { PushBackAction(); }

void UpgradePanel::OnDisable() {
  // Closed some other way: its back action goes too (nothing else is pushed above it).
  if (!backActionSet) return;
  backActionSet = false;
  if (BackButtonManager::ExistsInstance()) BackButtonManager::Instance()->DestroyOneAction();
}

void UpgradePanel::PushBackAction() {
  if (backActionSet || !BackButtonManager::ExistsInstance()) return;
  backActionSet = true;
  Ref<UpgradePanel> self(this);
  BackButtonManager::Instance()->SetAction([self] {
    if (!self) return;
    // With the flag down, the OnDisable that Close triggers returns early instead of destroying an
    // action that belongs to someone else.
    self->backActionSet = false;  // popped before it runs
    if (self->_cg && !self->_cg->interactable()) {
      // The press used up the entry, so a new one is pushed; without it the next press would no
      // longer reach this panel.
      self->PushBackAction();
      return;
    }
    self->Close();
  });
}

void UpgradePanel::UpdateButtons() {
  Ref<PlayerManager> pm = PlayerManager::Instance();
  const int power = pm->powerLv, magnet = pm->magnetLv, coins = pm->coinCount;
  const int powerCost = pm->GetPowerUpCost(), magnetCost = pm->GetMagnetUpCost();
  button_power->SetButton(power, powerCost, coins >= powerCost, true);
  // The magnet must stay behind the power: with both at level 3 the last argument is false until
  // power reaches 4.
  button_magnet->SetButton(magnet, magnetCost, coins >= magnetCost, magnet < power);
}

void UpgradePanel::Show() { gameObject()->SetActive(true); }

void UpgradePanel::Hide() { gameObject()->SetActive(false); }

void UpgradePanel::SetPanel() {
  UpdateButtons();
  Show();
}

ENGINE_TYPE(UpgradePanel) {
  t.Base<MonoBehaviour>()
      .Field("_cg", &UpgradePanel::_cg)
      .Field("button_power", &UpgradePanel::button_power)
      .Field("button_magnet", &UpgradePanel::button_magnet)
      .Field("button_mask", &UpgradePanel::button_mask)
      .Field("button_close", &UpgradePanel::button_close);
}
