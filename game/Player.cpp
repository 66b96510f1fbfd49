/*
 * Turns stick input into movement, facing and animation, and keeps the carried coins in columns.
 * SetInputDir picks the animation and calls Move, which combines the stick with the camera axes
 * taken in Awake. Picked coins go through the static OnCoinPick to the player manager, which adds
 * to the count and stacks the coin on the current character. Spending runs the other way:
 * ReflectCoinsCoroutine cuts the top off the list and sends those coins flying.
 */
#include "game/Player.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/base/Numeric.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Coin.h"
#include "game/CoinPicker.h"
#include "game/MyCharacterController.h"
#include "game/PlayerManager.h"
#include "game/Vacuumer.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void Player::Awake() {
  Ref<Camera> camera = Camera::main();
  if (!camera) {
    // Without a camera there is no direction to walk in; the character stands.
    Debug::LogError("Player: no main camera; the character cannot move");
    cameraForward = Vector3::zero;
    return;
  }
  mainCam = camera->transform();
  const Vector3 f = mainCam->forward();
  const Vector3 up = Vector3::up;
  // Removes the vertical part of the view direction, so a tilted camera still gives full walking
  // speed: (0, -0.6, 0.8) becomes (0, 0, 1).
  cameraForward = Vector3::Normalize(f - up * (Vector3::Dot(f, up) / Vector3::Dot(up, up)));
}

void Player::Start() {
  // The handler is static, so the picker holds no reference to this character.
  _coinPicker->onCoinPick = &Player::OnCoinPick;
  // lastAnim already starts as Idle, so only a driver triggers a cross-fade here.
  DoAnim(isDriver ? PlayerAnimType::Driving : PlayerAnimType::Idle);
  UpdateVacuumer();
}

void Player::SetInputDir(float x, float y) {
  input = Vector3{x, y, 0};
  if (x == 0 && y == 0) {
    DoAnim(_vacuumer->IsHit() ? PlayerAnimType::Idle_vacuum : PlayerAnimType::Idle, 0.1f);
    // Even without input the body is sent to its current position; false leaves the facing as it
    // was.
    Move(false);
  } else {
    DoAnim(PlayerAnimType::Walk, 0);
    // Only the stick's direction counts, not how far it is pushed: (0.3, 0.4) becomes (0.6, 0.8).
    input = Vector3::Normalize(input);
    Move(true);
  }
}

void Player::Move(bool withAngle) {
  const Vector3 right = mainCam ? mainCam->right() : Vector3::zero;
  moveDirForward = cameraForward * input.y + right * input.x;
  _controller->Move(moveDirForward * moveSpeed);
  if (!withAngle) return;
  // Atan2 measures from +x towards +z, while yaw is measured from +z towards +x, hence the 90
  // minus. Travel along +x gives 90, along +z gives 0.
  const float target = 90.0f - Mathf::Atan2(moveDirForward.z, moveDirForward.x) * 57.29578f;
  const float current = _body->eulerAngles().y;
  // Takes the shorter way round: from 350 to 10 the delta is 20, so the goal is 370; from 10 to
  // 350 it is 340, which becomes -20.
  float delta = Mathf::Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // currentVelocity carries the turning speed from one call to the next and must not be reset
  // between steps.
  const float yaw = Mathf::SmoothDamp(current, current + delta, currentVelocity, 0.1f, Mathf::Infinity, Time::deltaTime());
  _body->set_rotation(Quaternion::AngleAxis(yaw, Vector3::up));
}

void Player::DoAnim(PlayerAnimType type, float duration) {
  // SetInputDir asks again on every step; without this test the same cross-fade would keep
  // restarting.
  if (type == lastAnim) return;
  if (isDriver && type != PlayerAnimType::Driving) return;
  lastAnim = type;
  _animator->CrossFadeInFixedTime(::ToString(type), duration);
}

void Player::UpdateVacuumer() {
  // These are copies, so a later change to the fields reaches the vacuum only through another
  // call.
  _vacuumer->angle = angle;
  _vacuumer->distance = distance;
  _vacuumer->castCount = castCount;
}

void Player::SetPower(int) {}

void Player::StackCoin(const Ref<Coin>& coinObj, bool withAnim) {
  if (_coinContainers.empty()) throw InvalidOperationException("Player: no coin column to stack on");
  const std::size_t n = coinObjs.size();
  const std::size_t m = _coinContainers.size();
  // Coins are dealt across the columns in turn. With 3 columns, the coin at index 7 goes to column
  // 1, layer 2, at a height of 0.23 for a thickness of 0.115.
  const Ref<Transform>& column = _coinContainers[n % m];
  const int layer = SaturatingCast<int>(n / m);
  Ref<Transform> coin = coinObj->transform();
  // Parenting comes first because the target below is in the column's local space.
  coin->SetParent(column, true);
  coin->set_localRotation(Quaternion::identity);
  const Vector3 target = Vector3::up * PlayerManager::Instance()->coinThickness * static_cast<float>(layer);
  if (withAnim) Tweens::DOLocalJump(coin, target, 0.4f, 1, 0.2f);
  else coin->set_localPosition(target);
  // Listed before the jump ends, so the next coin already gets the following slot.
  coinObjs.push_back(coinObj);
}

void Player::StackCoins(const std::vector<Ref<Coin>>& coins) {
  // A copy: the list may be this character's own.
  const std::vector<Ref<Coin>> list = coins;
  for (const auto& c : list) StackCoin(c, false);
}

void Player::SetMagnet(int magnetLv) {
  Ref<PlayerManager> pm = PlayerManager::Instance();
  // Level 1 gives radius_init itself; with 1 and a step of 0.5, level 3 gives 2.
  _coinPicker->SetMagnet(pm->radius_init + pm->radius_diff * static_cast<float>(magnetLv - 1));
}

// coinPos is taken by value because the coroutine outlives the call that supplied it.
Routine Player::ReflectCoinsCoroutine(int coin, Vector3 coinPos, float /*duration*/) {
  std::vector<Ref<Coin>> removed;
  // coin is the number to keep, with negatives treated as 0: of 10 stacked coins, 7 keeps indices
  // 0 to 6 and removes 7 to 9.
  const std::size_t from = static_cast<std::size_t>(std::max(coin, 0));
  if (from < coinObjs.size()) {
    removed.assign(coinObjs.begin() + static_cast<std::ptrdiff_t>(from), coinObjs.end());
    coinObjs.erase(coinObjs.begin() + static_cast<std::ptrdiff_t>(from), coinObjs.end());
  } else {
    removed.swap(coinObjs);
  }
  if (removed.empty()) co_return;
  // Read now: the character is not touched after the first wait.
  Ref<PlayerManager> pm = PlayerManager::Instance();
  const float jumpPower = pm->coinJumpPower;
  const float duration = pm->coinDuration;
  // The launches share one duration whatever the number of coins: 5 coins over 0.5 s leave 0.1 s
  // apart.
  const float gap = duration / static_cast<float>(removed.size());
  // Walks backwards so the top of the stack leaves first.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    if (*it) Tweens::DOJump((*it)->transform(), coinPos, jumpPower, 1, duration).SetEase(Ease::Linear);
    co_await WaitForSeconds(gap);
  }
  for (const auto& c : removed)
    if (c) c->gameObject()->SetActive(false);
}

Coroutine Player::ReflectCoins(int coin, const Vector3& coinPos, float duration) {
  return StartCoroutine(ReflectCoinsCoroutine(coin, coinPos, duration));
}

void Player::OnCoinPick(const Ref<Coin>& coin) {
  Ref<PlayerManager> pm = PlayerManager::Instance();
  if (!pm) return;
  // Added in 64 bits and then clamped, so a full count stays at the maximum instead of wrapping.
  pm->coinCount = SaturatingCast<int>(static_cast<long long>(pm->coinCount) + coin->value);
  pm->UpdateCoinText();
  pm->StackCoin(coin);
}

ENGINE_TYPE(Player) {
  t.Base<MonoBehaviour>()
      .Field("_trn", &Player::_trn)
      .Field("_body", &Player::_body)
      .Field("cameraForward", &Player::cameraForward)
      .Field("input", &Player::input)
      .Field("moveDirForward", &Player::moveDirForward)
      .Field("_controller", &Player::_controller)
      .Field("_vacuumer", &Player::_vacuumer)
      .Field("_coinPicker", &Player::_coinPicker)
      .Field("_animator", &Player::_animator)
      .Field("_coinContainers", &Player::_coinContainers)
      .Field("coinObjs", &Player::coinObjs)
      .Field("moveSpeed", &Player::moveSpeed)
      .Field("angle", &Player::angle)
      .Field("distance", &Player::distance)
      .Field("castCount", &Player::castCount)
      .Field("brushIndex", &Player::brushIndex)
      .Field("isDriver", &Player::isDriver);
}
