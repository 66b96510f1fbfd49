#include "game/ReinforceSphere.h"

#include "engine/core/TypeInfo.h"

ENGINE_TYPE(ReinforceSphere) { t.Base<engine::MonoBehaviour>(); }
