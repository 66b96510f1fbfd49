/*
 * Registers prefab, the template StageManager instantiates for a stage number.
 */
#include "game/StageData.h"

#include "engine/reflect/TypeInfo.h"
#include "game/Stage.h"
#include "engine/reflect/FieldCodec.h"

ENGINE_TYPE(StageData) { t.Field("prefab", &StageData::prefab); }
