/*
 * Registers PrefabInPrefabSwapper with the engine as a MonoBehaviour without any fields.
 */
#include "pimzu/Utilities/Swapper/PrefabInPrefabSwapper.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(PrefabInPrefabSwapper) { t.Base<engine::MonoBehaviour>(); }
