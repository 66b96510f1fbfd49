#pragma once
// The character's magnet: a sphere trigger that takes every collectable coin inside it.
#include <functional>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class SphereCollider;
}
class Coin;

class CoinPicker : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SphereCollider> _collider;
  // Called for each picked coin; set by the character.
  std::function<void(const engine::Ref<Coin>&)> onCoinPick;

  void OnTriggerStay(engine::Collider& other) override;
  void SetMagnet(float radius);
};
