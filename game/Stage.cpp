/*
 * Registers the references a stage template carries. After instantiating one, StageManager hooks
 * the goal, reads the house position and feeds the diggers.
 */
#include "game/Stage.h"

#include "engine/reflect/TypeInfo.h"
#include "game/Goal.h"
#include "game/ReinforceArea.h"
#include "game/TerrainDigger.h"
#include "game/UpgradeHouse.h"
#include "engine/reflect/FieldCodec.h"

ENGINE_TYPE(Stage) {
  t.Base<engine::MonoBehaviour>()
      .Field("_goal", &Stage::_goal)
      .Field("_reinforceArea", &Stage::_reinforceArea)
      .Field("_reinforceHouse", &Stage::_reinforceHouse)
      .Field("_terrainDiggers", &Stage::_terrainDiggers);
}
