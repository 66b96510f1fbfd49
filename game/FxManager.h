#pragma once
// Hands out the game's two pooled effects: the dust puff where the vacuum digs and the
// upgrade effect at the character.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/FxObj.h"
#include "game/Pool.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

class FxManager : public SingletonMonoBehaviour<FxManager> {
 public:
  engine::Ref<FxObj> reinforceFxPrefab;
  engine::Ref<FxObj> dustFxPrefab;
  std::unique_ptr<Pool<FxObj>> reinforceFxPool;
  std::unique_ptr<Pool<FxObj>> dustFxPool;

  void Start() override;

  void CreateReinforceFx(const engine::Vector3& pos);
  void CreateDustFx(const engine::Vector3& pos, const engine::Color& colorMin, const engine::Color& colorMax);

 private:
  void CreatePools();
};
