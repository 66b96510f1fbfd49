/*
 * Serves each effect request from its pool: takes an instance, moves it into place and arms its
 * lifetime. The instances live under this object's transform.
 */
#include "game/FxManager.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void FxManager::Start() { CreatePools(); }

void FxManager::CreatePools() {
  // An existing pool is kept, so repeated calls are harmless. A missing template makes the Pool
  // constructor throw.
  if (!reinforceFxPool) reinforceFxPool = std::make_unique<Pool<FxObj>>(transform(), reinforceFxPrefab);
  if (!dustFxPool) dustFxPool = std::make_unique<Pool<FxObj>>(transform(), dustFxPrefab);
}

void FxManager::CreateReinforceFx(const Vector3& pos) {
  CreatePools();  // a request before the first frame
  Ref<FxObj> fx = reinforceFxPool->Get();
  fx->transform()->set_position(pos);
  fx->SetFx();
}

void FxManager::CreateDustFx(const Vector3& pos, const Color& colorMin, const Color& colorMax) {
  CreatePools();
  Ref<FxObj> fx = dustFxPool->Get();
  fx->transform()->set_position(pos);
  fx->SetFxColor(colorMin, colorMax);
  fx->SetFx();
}

ENGINE_TYPE(FxManager) {
  t.Base<MonoBehaviour>()
      .Field("reinforceFxPrefab", &FxManager::reinforceFxPrefab)
      .Field("dustFxPrefab", &FxManager::dustFxPrefab);
}
