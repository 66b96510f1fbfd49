/*
 * Assembles a coin object in the given world, wires its collider and layer mask by hand and
 * returns the Coin component.
 */
#include "tests/support/rigs/CoinRig.h"

#include "engine/physics/SphereCollider.h"
#include "tests/support/rigs/PackLayers.h"

using namespace engine;

namespace rigs {

Ref<Coin> CoinRig(World& world, const Vector3& position, int value, Transform* parent, Residence residence) {
  Ref<GameObject> go = world.CreateGameObject("coin", residence);
  // Passing false keeps the local transform instead of the world one; the world position set below
  // then places the coin wherever the parent is.
  if (parent) go->transform()->SetParent(Ref<Transform>(parent), false);
  go->set_layer(kCoin);
  go->transform()->set_position(position);
  auto collider = go->AddComponent<SphereCollider>();
  collider->set_radius(0.3f);
  auto coin = go->AddComponent<Coin>();
  coin->_collider = collider;
  coin->value = value;
  coin->layermask = 1 << kSand;
  return coin;
}

}  // namespace rigs
