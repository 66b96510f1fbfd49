/*
 * Registers a component that adds no data or behaviour to its base.
 */
#include "game/ReinforceSphere.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(ReinforceSphere) { t.Base<engine::MonoBehaviour>(); }
