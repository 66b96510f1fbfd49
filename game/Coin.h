#pragma once
// A buried coin: collectable once a short ray straight down onto it meets no sand.
#include <array>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

class Coin : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Collider> _collider;
  int value = 1;
  engine::LayerMask layermask;  // the layers that can cover the coin

  void Start() override;

  // True when the downward test ray hits nothing.
  bool CanPickUp();
  // When collectable: switches off the collider and this component and returns true.
  bool PickUp();

  const engine::Vector3& testOrigin() const { return position; }

 private:
  engine::Vector3 position;  // start of the uncover test
  float distance = 3;
  std::array<engine::RaycastHit, 1> _hits{};
};
