/*
 * Registers the text with the engine's reflection under its engine::Text base.
 */
#include "pimzu/UI/TextWithCountUpInt.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(TextWithCountUpInt) { t.Base<engine::Text>(); }
