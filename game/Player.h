#pragma once
// The player character: camera-relative movement through its rigid body, a body that turns
// smoothly toward the direction of travel, four animator states, the vacuum's settings and
// the coin stack.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "game/PlayerAnimType.h"

namespace engine {
class Animator;
}
class Coin;
class CoinPicker;
class MyCharacterController;
class Vacuumer;

class Player : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> mainCam;  // taken on creation
  engine::Ref<engine::Transform> _trn;     // the root: moved, followed, kept across upgrades
  engine::Ref<engine::Transform> _body;    // turns toward the direction of travel
  engine::Vector3 cameraForward;           // computed on creation
  engine::Vector3 input;                   // computed
  engine::Vector3 moveDirForward;          // computed
  engine::Ref<MyCharacterController> _controller;
  engine::Ref<Vacuumer> _vacuumer;
  engine::Ref<CoinPicker> _coinPicker;
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<engine::Transform>> _coinContainers;
  float currentVelocity = 0;
  std::vector<engine::Ref<Coin>> coinObjs;  // bottom first, in stacking order
  float moveSpeed = 2;
  float angle = 30;
  float distance = 4;
  int castCount = 3;
  int brushIndex = 0;
  bool isDriver = false;

  void Awake() override;
  void Start() override;

  // The stick direction of this physics step.
  void SetInputDir(float x, float y);
  void Move(bool withAngle);
  void DoAnim(PlayerAnimType type, float duration = 0);
  void UpdateVacuumer();
  void SetPower(int powerLv);

  // The coin stack.
  void StackCoin(const engine::Ref<Coin>& coinObj, bool withAnim = true);
  void StackCoins(const std::vector<engine::Ref<Coin>>& coins);
  void SetMagnet(int magnetLv);
  // Spends the stacked coins from index coin up: they jump to coinPos one after another
  // and disappear. duration is not used.
  engine::Routine ReflectCoinsCoroutine(int coin, engine::Vector3 coinPos, float duration);
  engine::Coroutine ReflectCoins(int coin, const engine::Vector3& coinPos, float duration);

  PlayerAnimType lastAnimRequested() const { return lastAnim; }

  // The pick-up hook every character gives its magnet.
  static void OnCoinPick(const engine::Ref<Coin>& coin);

 private:
  PlayerAnimType lastAnim = PlayerAnimType::Idle;
};
