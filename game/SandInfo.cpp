/*
 * Gives the reflection system the four values of a sand setting by name; TerrainDigger picks the
 * entry by power level.
 */
#include "game/SandInfo.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

ENGINE_TYPE(SandInfo) {
  t.Field("vacuumHeight", &SandInfo::vacuumHeight)
      .Field("threshold", &SandInfo::threshold)
      .Field("brushIndex", &SandInfo::brushIndex)
      .Field("interval", &SandInfo::interval);
}
