/*
 * Tries to pick up the coin on each collider the trigger reports and passes each success to the
 * callback.
 */
#include "game/CoinPicker.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Coin.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void CoinPicker::OnTriggerStay(Collider& other) {
  Ref<Coin> coin = other.GetComponent<Coin>();
  // PickUp runs before onCoinPick is tested, so coins are taken even with no callback set.
  if (coin && coin->PickUp() && onCoinPick) onCoinPick(coin);
}

void CoinPicker::SetMagnet(float radius) { _collider->set_radius(radius); }

ENGINE_TYPE(CoinPicker) { t.Base<MonoBehaviour>().Field("_collider", &CoinPicker::_collider); }
