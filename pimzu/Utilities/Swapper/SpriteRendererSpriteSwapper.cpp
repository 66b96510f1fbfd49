/*
 * Registers SpriteRendererSpriteSwapper with the engine as a MonoBehaviour without any fields.
 */
#include "pimzu/Utilities/Swapper/SpriteRendererSpriteSwapper.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(SpriteRendererSpriteSwapper) { t.Base<engine::MonoBehaviour>(); }
