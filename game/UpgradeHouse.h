#pragma once
// Drives the upgrade house's animator.
#include "engine/core/MonoBehaviour.h"
#include "game/HouseAnimType.h"

namespace engine {
class Animator;
}

class UpgradeHouse : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Animator> _animator;

  // Cross-fades to the state over duration seconds, unless it is the last one requested.
  void DoAnim(HouseAnimType type, float duration = 0);

  HouseAnimType lastAnimRequested() const { return lastAnim; }

 private:
  HouseAnimType lastAnim = HouseAnimType::None;
};
