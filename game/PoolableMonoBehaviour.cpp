/*
 * Hands the object back through its pool's callback; without one nothing happens.
 */
#include "game/PoolableMonoBehaviour.h"

#include "engine/reflect/TypeInfo.h"

void PoolableMonoBehaviour::ReturnToPool() {
  if (returnToPool) returnToPool();
}

ENGINE_TYPE(PoolableMonoBehaviour) { t.Base<engine::MonoBehaviour>(); }
