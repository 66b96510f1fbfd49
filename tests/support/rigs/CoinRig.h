#pragma once
// A coin as the stages hold it: on the coin layer, a sphere collider of radius 0.3 and the
// coin, covered by the sand layer.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/Coin.h"

namespace rigs {

// At a world position (set after parenting).
engine::Ref<Coin> CoinRig(engine::World& world, const engine::Vector3& position, int value = 1,
                          engine::Transform* parent = nullptr, engine::Residence residence = engine::Residence::Scene);

}  // namespace rigs
