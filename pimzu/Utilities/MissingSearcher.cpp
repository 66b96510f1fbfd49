/*
 * Registers a component type on MonoBehaviour, with no fields listed.
 */
#include "pimzu/Utilities/MissingSearcher.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(MissingSearcher) { t.Base<engine::MonoBehaviour>(); }
