/*
 * Fills one purchase button from values the caller has worked out and keeps the verdict in
 * canUpgrade. SetButton does not touch _button itself, so canUpgrade is what tells whether a
 * purchase is allowed.
 */
#include "game/UpgradeButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/reflect/FieldCodec.h"

void UpgradeButton::SetButton(int lv, int cost, bool coinOK, bool powerOK) {
  text_lv->set_text("Lv " + std::to_string(lv));
  text_cost->set_text(std::to_string(cost));
  if (coinOK && powerOK) {
    // The notices sit under the mask and go with it.
    _mask->SetActive(false);
    canUpgrade = true;
  } else {
    _mask->SetActive(true);
    // At most one notice shows, and coins come first: lacking both coins and power shows only the
    // coin notice. Both are set each time, so nothing lingers from an earlier call.
    text_needCoin->SetActive(!coinOK);
    text_needPower->SetActive(coinOK && !powerOK);
    canUpgrade = false;
  }
}

ENGINE_TYPE(UpgradeButton) {
  t.Base<engine::MonoBehaviour>()
      .Field("_button", &UpgradeButton::_button)
      .Field("text_lv", &UpgradeButton::text_lv)
      .Field("text_cost", &UpgradeButton::text_cost)
      .Field("_mask", &UpgradeButton::_mask)
      .Field("text_needCoin", &UpgradeButton::text_needCoin)
      .Field("text_needPower", &UpgradeButton::text_needPower)
      .Field("canUpgrade", &UpgradeButton::canUpgrade);
}
