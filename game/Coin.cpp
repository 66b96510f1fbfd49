/*
 * A coin can be taken only while nothing on its layer mask lies directly above it.
 */
#include "game/Coin.h"

#include <span>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

// Taken once, so later moves of the coin are not followed. With the coin at y 0 and distance 2,
// the ray in CanPickUp runs from y 2 down to 0.
void Coin::Start() { position = transform()->position() + Vector3::up * distance; }

bool Coin::CanPickUp() {
  return Physics::RaycastNonAlloc(position, Vector3::down, std::span<RaycastHit>(_hits), distance, layermask) == 0;
}

bool Coin::PickUp() {
  if (!CanPickUp()) return false;
  _collider->set_enabled(false);
  set_enabled(false);
  return true;
}

ENGINE_TYPE(Coin) {
  t.Base<MonoBehaviour>()
      .Field("_collider", &Coin::_collider)
      .Field("value", &Coin::value)
      .Property(
          "layermask", [](const Coin& c) { return c.layermask.value; }, [](Coin& c, int mask) { c.layermask = mask; });
}
