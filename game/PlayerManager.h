#pragma once
// The state of one stage's play: coins, power and magnet levels, the current character and
// whether the player may move. Feeds the joystick to the character every physics step,
// rebuilds the character after upgrades and sells the upgrades.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

namespace engine {
class FollowCamera;
class Joystick;
class RichText;
}  // namespace engine
class Coin;
class Player;
class ReinforceSphere;
class UpgradePanel;

class PlayerManager : public SingletonMonoBehaviour<PlayerManager> {
 public:
  std::vector<engine::Ref<Player>> _playerPrefabs;  // entry k serves power level k + 1
  int coinCount = 0;
  int powerLv = 0;
  int magnetLv = 0;
  float radius_init = 0;
  float radius_diff = 0;
  float coinThickness = 0.115f;
  float coinDuration = 0.5f;
  float coinJumpPower = 2;
  engine::Ref<ReinforceSphere> _reinforceSpherePrefab;
  float sphereDuration = 0.5f;
  float sphereJumpPower = 2;
  engine::Ref<engine::Transform> _playerContainer;
  engine::Ref<engine::RichText> text_coin;
  engine::Ref<engine::FollowCamera> vcam_player;
  engine::Ref<Player> _player;  // the current character
  engine::Ref<UpgradePanel> upgradePanel;
  engine::Ref<engine::Joystick> _joystick;
  bool canMovePlayer = false;

  void FixedUpdate() override;

  // Resets the stage state and creates the first character.
  void Init();
  // Replaces the character by one built from the template for power; magnet is not read.
  void CreatePlayer(int power, int magnet);
  void UpdateCoinText();
  void UpdateCoinTextWithAnim(int from, float duration = 1.0f);
  void GetCoin(int num = 1);
  bool ConsumeCoin(int num);
  void StackCoin(const engine::Ref<Coin>& coinObj);
  void PausePlayer();
  void ResumePlayer();

  // Upgrades.
  void ShowUpgradePanel();
  int GetPowerUpCost() const;
  int GetMagnetUpCost() const;
  bool UpgradePower();
  bool UpgradeMagnet();
  engine::Routine UseCoinCoroutine(int oldCoinCount);

  engine::Ref<ReinforceSphere> lightSphere() const { return reinforceSphere; }
  const engine::Tween& coinTween() const { return coinTwn; }

 private:
  engine::Ref<ReinforceSphere> reinforceSphere;
  engine::Tween coinTwn;
};
