/*
 * Runs a stage's coin economy and owns the current character. Init needs the stage manager's
 * current stage, resets the levels and builds the first character; FixedUpdate then steers
 * whichever character is current. A purchase lowers the count and raises the level at once, then
 * UseCoinCoroutine plays the result: coins fly to the house, a sphere jumps back, and CreatePlayer
 * swaps the character. The count, the levels and _player are shared by all these steps, so code
 * that runs after a wait must read them afresh.
 */
#include "game/PlayerManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/camerarig/FollowCamera.h"
#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/base/Numeric.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RichText.h"
#include "game/Coin.h"
#include "game/FxManager.h"
#include "game/Player.h"
#include "game/ReinforceArea.h"
#include "game/ReinforceSphere.h"
#include "game/Stage.h"
#include "game/StageManager.h"
#include "game/UpgradeHouse.h"
#include "game/UpgradePanel.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

void SetNumber(const Ref<RichText>& text, int value) {
  if (text) text->set_text(std::to_string(value));
}

int Saturated(std::int64_t value) { return SaturatingCast<int>(value); }

}  // namespace

void PlayerManager::FixedUpdate() {
  if (!_player) return;
  float x = 0, y = 0;
  if (canMovePlayer && _joystick && _joystick->pressed) {
    x = _joystick->Horizontal();
    y = _joystick->Vertical();
  }
  // Zero input is still sent while movement is off, so the character goes idle instead of keeping
  // its last direction.
  _player->SetInputDir(x, y);
}

void PlayerManager::Init() {
  coinCount = 0;
  powerLv = 1;
  magnetLv = 1;
  Ref<StageManager> stageManager = StageManager::Instance();
  Ref<PlayerManager> self(this);
  // The stage's area keeps this callback, so it tests self before use.
  stageManager->crntStage->_reinforceArea->onEnter = [self] {
    if (self) self->ShowUpgradePanel();
  };
  // The levels must be set by now, since CreatePlayer reads magnetLv from the field.
  CreatePlayer(powerLv, magnetLv);
  reinforceSphere = Object::Instantiate(_reinforceSpherePrefab, transform());
  reinforceSphere->transform()->set_position(stageManager->GetReinforceHousePos());
  // This single sphere is reused by every upgrade and stays hidden between them.
  reinforceSphere->gameObject()->SetActive(false);
  UpdateCoinText();
  canMovePlayer = true;
}

void PlayerManager::CreatePlayer(int power, int /*magnet*/) {
  if (_playerPrefabs.empty()) throw InvalidOperationException("PlayerManager: _playerPrefabs holds no template");
  const std::int64_t last = static_cast<std::int64_t>(_playerPrefabs.size()) - 1;
  // Levels outside the list use the nearest template: with 3 templates, power 1 gives index 0,
  // power 5 gives 2 and power 0 gives 0.
  const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(power) - 1, 0, last));
  Ref<Player> next = Object::Instantiate(_playerPrefabs[index], _playerContainer);
  Vector3 pos = Vector3::zero;
  Quaternion rot = Quaternion::identity;
  if (_player) {
    // Must precede the Destroy below: the coins hang under the old character's columns and would
    // go with it. Restacking moves them to the new columns in the same order.
    next->StackCoins(_player->coinObjs);
    // Position comes from the root and rotation from the body, because only the body turns.
    pos = _player->_trn->localPosition();
    rot = _player->_body->localRotation();
    Object::Destroy(_player->gameObject());
  }
  _player = next;
  _player->_trn->set_localPosition(pos);
  _player->_body->set_localRotation(rot);
  if (vcam_player) {
    // The camera would otherwise keep following the replaced character.
    vcam_player->Follow = _player->_trn;
    if (vcam_player->LookAt) vcam_player->LookAt = nullptr;
  }
  // A new character starts with its template's magnet radius, so the bought level is applied
  // again.
  _player->SetMagnet(magnetLv);
}

void PlayerManager::UpdateCoinText() { SetNumber(text_coin, coinCount); }

void PlayerManager::UpdateCoinTextWithAnim(int from, float duration) {
  // Ends a count still running, so two tweens never write the same text.
  coinTwn.Kill(true);
  SetNumber(text_coin, from);
  // Shared ownership keeps the number alive for the callbacks after this function returns.
  auto value = std::make_shared<int>(from);
  Ref<PlayerManager> self(this);
  coinTwn = Tweens::To([value] { return *value; }, [value](int v) { *value = v; }, coinCount, duration)
                .OnUpdate([self, value] {
                  if (self) SetNumber(self->text_coin, *value);
                })
                .OnComplete([self] {
                  // The tween's end value was fixed at its start; this last write reads coinCount
                  // again and so includes coins picked up meanwhile.
                  if (self) self->UpdateCoinText();
                })
                .SetTarget(Ref<Object>(this));
}

void PlayerManager::GetCoin(int num) {
  coinCount = Saturated(static_cast<std::int64_t>(coinCount) + num);
  UpdateCoinText();
}

bool PlayerManager::ConsumeCoin(int num) {
  // A refusal changes nothing. On success the text is not refreshed here; that is left to the
  // caller.
  if (coinCount < num) return false;
  coinCount = Saturated(static_cast<std::int64_t>(coinCount) - num);
  return true;
}

void PlayerManager::StackCoin(const Ref<Coin>& coinObj) { _player->StackCoin(coinObj); }

void PlayerManager::PausePlayer() {
  canMovePlayer = false;
  if (_joystick) _joystick->Hide();
}

void PlayerManager::ResumePlayer() { canMovePlayer = true; }

void PlayerManager::ShowUpgradePanel() {
  PausePlayer();
  // The buttons are brought up to date before the panel appears. Movement stays off until
  // something turns it back on.
  upgradePanel->UpdateButtons();
  upgradePanel->Show();
}

// Grows with the level, so level 3 costs 15; the 64-bit product is clamped to int.
int PlayerManager::GetPowerUpCost() const { return Saturated(5 * static_cast<std::int64_t>(powerLv)); }

int PlayerManager::GetMagnetUpCost() const { return Saturated(3 * static_cast<std::int64_t>(magnetLv)); }

bool PlayerManager::UpgradePower() {
  const int old = coinCount;
  const int cost = GetPowerUpCost();
  if (old < cost) return false;
  // Paid before the animation starts, so another purchase already sees the reduced count. With 12
  // coins at power level 2 the cost is 10, leaving 2.
  coinCount = old - cost;
  powerLv = Saturated(static_cast<std::int64_t>(powerLv) + 1);
  // The old count is passed on because the text counts down from it.
  StartCoroutine(UseCoinCoroutine(old));
  return true;
}

bool PlayerManager::UpgradeMagnet() {
  const int old = coinCount;
  const int cost = GetMagnetUpCost();
  if (old < cost) return false;
  coinCount = old - cost;
  magnetLv = Saturated(static_cast<std::int64_t>(magnetLv) + 1);
  StartCoroutine(UseCoinCoroutine(old));
  return true;
}

Routine PlayerManager::UseCoinCoroutine(int oldCoinCount) {
  // Blocks the panel until the sequence ends, so its buttons cannot start a second one.
  upgradePanel->_cg->set_interactable(false);
  Ref<StageManager> stageManager = StageManager::Instance();
  const Vector3 housePos = stageManager->GetReinforceHousePos();
  // coinCount is already reduced here, so the text runs from the old count down to it.
  UpdateCoinTextWithAnim(oldCoinCount, coinDuration);
  Ref<UpgradeHouse> house = stageManager->crntStage->_reinforceHouse;
  house->DoAnim(HouseAnimType::Coin, 0);
  // Keeps the first coinCount coins on the stack and waits until the rest have been sent off.
  co_await StartCoroutine(_player->ReflectCoinsCoroutine(coinCount, housePos, 0));
  // Tested again because the house may have been destroyed during the wait.
  if (house) house->DoAnim(HouseAnimType::Sphere, 0);
  Ref<ReinforceSphere> sphere = reinforceSphere;
  sphere->transform()->set_position(housePos);
  sphere->gameObject()->SetActive(true);
  // The landing point is read once, so the sphere does not follow a character that moves during
  // the jump.
  Tween jump = Tweens::DOJump(sphere->transform(), _player->_trn->position(), sphereJumpPower, 1, sphereDuration)
                   .SetEase(Ease::Linear)
                   .OnComplete([sphere] {
                     if (sphere) sphere->gameObject()->SetActive(false);
                   });
  co_await jump.WaitForCompletion();
  // Rebuilds for either upgrade: power selects the template, and the magnet level is reapplied on
  // the way.
  CreatePlayer(powerLv, magnetLv);
  // _player is now the new character, so the effect appears where it stands.
  if (Ref<FxManager> fx = FxManager::Instance()) fx->CreateReinforceFx(_player->_trn->position());
  upgradePanel->_cg->set_interactable(true);
  if (Ref<StageManager> sm = StageManager::Instance()) sm->UpdateTerrainVacuumLv();
}

ENGINE_TYPE(PlayerManager) {
  t.Base<MonoBehaviour>()
      .Field("_playerPrefabs", &PlayerManager::_playerPrefabs)
      .Field("coinCount", &PlayerManager::coinCount)
      .Field("powerLv", &PlayerManager::powerLv)
      .Field("magnetLv", &PlayerManager::magnetLv)
      .Field("radius_init", &PlayerManager::radius_init)
      .Field("radius_diff", &PlayerManager::radius_diff)
      .Field("coinThickness", &PlayerManager::coinThickness)
      .Field("coinDuration", &PlayerManager::coinDuration)
      .Field("coinJumpPower", &PlayerManager::coinJumpPower)
      .Field("_reinforceSpherePrefab", &PlayerManager::_reinforceSpherePrefab)
      .Field("sphereDuration", &PlayerManager::sphereDuration)
      .Field("sphereJumpPower", &PlayerManager::sphereJumpPower)
      .Field("_playerContainer", &PlayerManager::_playerContainer)
      .Field("text_coin", &PlayerManager::text_coin)
      .Field("vcam_player", &PlayerManager::vcam_player)
      .Field("upgradePanel", &PlayerManager::upgradePanel)
      .Field("_joystick", &PlayerManager::_joystick)
      .Field("canMovePlayer", &PlayerManager::canMovePlayer);
}
