/*
 * Plays purchases in the upgrade panel: coins are handed to the character, the panel is opened
 * through the reinforce area, a button is clicked, and the outcome is read from the manager, the
 * buttons and the rebuilt character. A purchase changes the coin count and level at once, while
 * the coin text, house animation, light sphere and new character follow over later frames. The
 * tests therefore check right after the click and again after stepping. The panel has to be opened
 * through OpenPanel before a click can have an effect.
 */
#include <gtest/gtest.h>

#include "engine/camerarig/FollowCamera.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "engine/physics/SphereCollider.h"
#include "game/Coin.h"
#include "game/CoinPicker.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/ReinforceArea.h"
#include "game/ReinforceSphere.h"
#include "game/Stage.h"
#include "game/TerrainDigger.h"
#include "game/UpgradeButton.h"
#include "game/UpgradeHouse.h"
#include "game/UpgradePanel.h"
#include "engine/input/Input.h"
#include "pimzu/Utilities/BackButtonManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

class UpgradeTest : public GameFixture {
 protected:
  void SetUp() override {
    Quorvane::SetSettings({.ready_at_start = true, .ready_after_frames = 3});
    BuildGame(1);
    Step();  // the stage starts
    panel = ui.upgradePanel;
  }
  // Gives the character n stacked coins worth one each.
  void GiveCoins(int n) {
    for (int i = 0; i < n; ++i) {
      auto coin = CoinAt(Vector3{20, 0.15f, static_cast<float>(i)});
      Player::OnCoinPick(coin);
    }
  }
  void OpenPanel() {
    stageManager->crntStage->_reinforceArea->onEnter();
    Step();  // the panel's first frame: it subscribes to its buttons
  }
  void Click(const Ref<Button>& b) {
    PointerEventData click;
    b->OnPointerClick(click);
  }
  // What a player can read off a button, gathered so that one EXPECT_EQ compares it whole and a
  // failure prints both sides.
  struct Shown {
    std::string lv, cost;
    bool mask, needCoin, needPower, canUpgrade;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Shown& s) {
      return os << s.lv << "/" << s.cost << " mask " << s.mask << " coin " << s.needCoin << " power " << s.needPower
                << " can " << s.canUpgrade;
    }
  };
  // The mask is read by its own flag, the notices through the hierarchy: a notice left on under a
  // hidden mask therefore counts as not shown.
  static Shown Show(const Ref<UpgradeButton>& b) {
    return {b->text_lv->text(),
            b->text_cost->text(),
            b->_mask->activeSelf(),
            b->text_needCoin->activeInHierarchy(),
            b->text_needPower->activeInHierarchy(),
            b->canUpgrade};
  }
  Ref<UpgradePanel> panel;
};

// With 4 coins, power at cost 5 lacks coins. Magnet at cost 3 is affordable but asks for a higher
// power level, so it shows the power notice instead.
TEST_F(UpgradeTest, ButtonsShowLevelsCostsMasksAndNotices) {
  GiveCoins(4);
  EXPECT_EQ(ui.coinText->text(), "4");
  OpenPanel();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(playerManager->canMovePlayer);
  EXPECT_EQ(Show(panel->button_power), (Shown{"Lv 1", "5", true, true, false, false}));
  EXPECT_EQ(Show(panel->button_magnet), (Shown{"Lv 1", "3", true, false, true, false}));
  EXPECT_EQ(playerManager->GetPowerUpCost(), 5);
  EXPECT_EQ(playerManager->GetMagnetUpCost(), 3);

  // Both conditions missing: only the coin notice.
  panel->button_magnet->SetButton(4, 12, false, false);
  EXPECT_EQ(Show(panel->button_magnet), (Shown{"Lv 4", "12", true, true, false, false}));
  // Purchasable: the mask goes, the notices under it are left as they were.
  panel->button_magnet->SetButton(4, 12, true, true);
  EXPECT_EQ(Show(panel->button_magnet), (Shown{"Lv 4", "12", false, false, false, true}));
  EXPECT_TRUE(panel->button_magnet->text_needCoin->activeSelf());

  // A click on a masked button does nothing.
  Click(panel->button_power->_button);
  EXPECT_EQ(playerManager->powerLv, 1);
  EXPECT_EQ(playerManager->coinCount, 4);
  // Called past the button, the purchase itself refuses too: 4 coins against a cost of 5 returns
  // false and takes nothing.
  EXPECT_FALSE(playerManager->UpgradePower());
  EXPECT_EQ(playerManager->coinCount, 4);
}

TEST_F(UpgradeTest, PowerPurchaseDeductsAtOnceThenRebuildsTheCharacter) {
  GiveCoins(12);
  auto old = playerManager->_player;
  old->_trn->set_localPosition(Vector3{3, 0, 1});
  old->_body->set_localRotation(Quaternion::Euler(0, 45, 0));
  Step(0.02);
  const Vector3 place = old->_trn->localPosition();
  OpenPanel();
  Click(panel->button_power->_button);
  // 12 - 5 = 7 coins. That is short of the next power cost of 10, while magnet at cost 3 is now
  // both affordable and allowed by power level 2.
  EXPECT_EQ(playerManager->coinCount, 7);
  EXPECT_EQ(playerManager->powerLv, 2);
  EXPECT_EQ(Show(panel->button_power), (Shown{"Lv 2", "10", true, true, false, false}));
  EXPECT_EQ(Show(panel->button_magnet), (Shown{"Lv 1", "3", false, false, false, true}));
  EXPECT_FALSE(panel->_cg->interactable());
  EXPECT_EQ(ui.coinText->text(), "12");  // counts down from the old count

  // While the routine runs the panel takes no clicks.
  Click(panel->button_magnet->_button);
  EXPECT_EQ(playerManager->magnetLv, 1);
  EXPECT_EQ(playerManager->coinCount, 7);

  auto house = stageManager->crntStage->_reinforceHouse;
  EXPECT_EQ(house->lastAnimRequested(), HouseAnimType::Coin);
  bool sphereFlew = false;
  // The purchase plays over several frames and ends by swapping in a new character. The bound of
  // 120 frames turns a routine that does not finish into a failure of the ASSERT_NE below instead
  // of a hang.
  for (int f = 0; f < 120 && playerManager->_player == old; ++f) {
    Step();
    // The sphere is on during its flight and off again by the end, so it has to be sampled in each
    // frame.
    sphereFlew = sphereFlew || playerManager->lightSphere()->gameObject()->activeSelf();
  }
  EXPECT_TRUE(sphereFlew);
  EXPECT_EQ(house->lastAnimRequested(), HouseAnimType::Sphere);
  auto fresh = playerManager->_player;
  ASSERT_NE(fresh, old);
  EXPECT_EQ(fresh->gameObject()->name(), "player_lv2(Clone)");
  EXPECT_TRUE(panel->_cg->interactable());
  EXPECT_FALSE(playerManager->lightSphere()->gameObject()->activeSelf());
  EXPECT_EQ(ui.coinText->text(), "7");
  // Where the old one stood when it was replaced (it settles a little on the floor meanwhile).
  EXPECT_NEAR((fresh->_trn->localPosition() - place).magnitude(), 0.0f, 0.1f);
  EXPECT_TRUE(Quaternion::Angle(fresh->_body->localRotation(), Quaternion::Euler(0, 45, 0)) < 0.01f);
  EXPECT_EQ(fresh->coinObjs.size(), 7u);  // the top five flew into the house
  for (const auto& c : fresh->coinObjs) EXPECT_TRUE(c->transform()->IsChildOf(fresh->transform()));
  EXPECT_EQ(followCamera->Follow, fresh->_trn);
  Step();
  EXPECT_FALSE(old);  // destroyed at the end of the frame it was replaced in
  auto digger = stageManager->crntStage->_terrainDiggers[0];
  EXPECT_EQ(digger->currentPlayerVacuumLv, 2);
  EXPECT_EQ(digger->brushSize, 12);  // player_lv2 digs with brush 1
  ASSERT_TRUE(fxManager->reinforceFxPool);
  EXPECT_EQ(fxManager->reinforceFxPool->objList.size(), 1u);

  // Now the magnet: the character is rebuilt again, from the same power level's template.
  Click(panel->button_magnet->_button);
  EXPECT_EQ(playerManager->magnetLv, 2);
  EXPECT_EQ(playerManager->coinCount, 4);
  EXPECT_EQ(Show(panel->button_magnet), (Shown{"Lv 2", "6", true, true, false, false}));
  for (int f = 0; f < 120 && playerManager->_player == fresh; ++f) Step();
  ASSERT_NE(playerManager->_player, fresh);
  // The magnet level shows in the picker's radius and not in the template name, which still
  // follows power alone.
  EXPECT_EQ(playerManager->_player->gameObject()->name(), "player_lv2(Clone)");
  EXPECT_FLOAT_EQ(playerManager->_player->_coinPicker->_collider->radius(), 2.0f);
  EXPECT_EQ(house->lastAnimRequested(), HouseAnimType::Sphere);
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(UpgradeTest, ClosingByButtonOrMaskLetsThePlayerMoveAndTheAreaOpensAgain) {
  for (bool byMask : {false, true}) {
    SCOPED_TRACE(byMask);
    // The second round also proves that a closed panel can be opened again by the same area.
    OpenPanel();
    EXPECT_FALSE(playerManager->canMovePlayer);
    Click(byMask ? panel->button_mask : panel->button_close);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(playerManager->canMovePlayer);
  }
}

TEST_F(UpgradeTest, PurchaseDuringACountCompletesTheRunningTweenFirst) {
  GiveCoins(20);
  playerManager->UpdateCoinTextWithAnim(0, 10);  // a slow count up from 0
  Steps(10);
  EXPECT_NE(ui.coinText->text(), "20");
  playerManager->UpdateCoinTextWithAnim(15, 0.5f);
  // Reads 15 at once: the earlier tween has been completed before the new start value is written,
  // otherwise its end value of 20 would show here.
  EXPECT_EQ(ui.coinText->text(), "15");
  Steps(40);
  EXPECT_EQ(ui.coinText->text(), "20");
  EXPECT_FALSE(playerManager->coinTween().IsActive());
  // 21 is more than the 20 held, so it fails and takes nothing. 20 is exactly enough, which the
  // next call could not show if the refusal had cost a coin.
  EXPECT_FALSE(playerManager->ConsumeCoin(21));
  EXPECT_TRUE(playerManager->ConsumeCoin(20));
  EXPECT_EQ(playerManager->coinCount, 0);
}

TEST_F(UpgradeTest, PausedPlayerGetsZeroInputAndPowerAboveTheTemplatesUsesTheLast) {
  playerManager->PausePlayer();
  Steps(5, 0.02);
  EXPECT_EQ(playerManager->_player->input, Vector3::zero);
  playerManager->powerLv = 7;
  // Levels outside the templates are clamped: 7 gives the last one, lv4, and -3 the first, lv1.
  playerManager->CreatePlayer(7, 1);
  EXPECT_EQ(playerManager->_player->gameObject()->name(), "player_lv4(Clone)");
  playerManager->CreatePlayer(-3, 1);
  EXPECT_EQ(playerManager->_player->gameObject()->name(), "player_lv1(Clone)");
}

TEST_F(UpgradeTest, TheBackKeyClosesTheOpenPanelExceptWhileAPurchasePlays) {
  auto back = NewComponent<BackButtonManager>("BackButtonManager");
  int generic = 0;
  back->SetGenericAction([&] { ++generic; });
  // Press and release each get a frame, so that the next call counts as a new press and not as a
  // key held down.
  auto escape = [&] {
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    Step();
  };
  GiveCoins(12);
  OpenPanel();
  escape();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(playerManager->canMovePlayer);
  escape();
  // Exactly 1 also shows that the first press, which closed the panel, did not reach the generic
  // action.
  EXPECT_EQ(generic, 1) << "nothing open: the generic action";

  // While a purchase plays the panel ignores the key as it ignores clicks, then closes.
  OpenPanel();
  Click(panel->button_power->_button);
  escape();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  for (int f = 0; f < 240 && !panel->_cg->interactable(); ++f) Step();
  ASSERT_TRUE(panel->_cg->interactable());
  escape();
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // Closed by its button, the panel takes its back action with it.
  OpenPanel();
  Click(panel->button_close);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  escape();
  // Only the last press added to the count of 1: neither the press ignored during the purchase nor
  // the one that closed the panel fell through to the generic action.
  EXPECT_EQ(generic, 2);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
