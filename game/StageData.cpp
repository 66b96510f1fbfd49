#include "game/StageData.h"

#include "engine/core/TypeInfo.h"
#include "game/Stage.h"

ENGINE_TYPE(StageData) { t.Field("prefab", &StageData::prefab); }
