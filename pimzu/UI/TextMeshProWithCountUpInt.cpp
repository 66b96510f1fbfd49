/*
 * Registers the type with RichTextWorld as its reflected base, passing over CountUpIntText.
 */
#include "pimzu/UI/TextMeshProWithCountUpInt.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(Pimzu::UI::TextMeshProWithCountUpInt) { t.Base<engine::RichTextWorld>(); }
