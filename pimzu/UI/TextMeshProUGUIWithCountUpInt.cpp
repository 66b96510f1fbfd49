/*
 * Registers the type with RichText as its reflected base, passing over CountUpIntText.
 */
#include "pimzu/UI/TextMeshProUGUIWithCountUpInt.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(Pimzu::UI::TextMeshProUGUIWithCountUpInt) { t.Base<engine::RichText>(); }
