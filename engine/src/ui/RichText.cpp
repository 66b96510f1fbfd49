/*
 * Registers RichText as a type that adds no fields to RichTextBase.
 */
#include "engine/ui/RichText.h"

#include "engine/reflect/TypeInfo.h"

namespace engine {

ENGINE_TYPE(RichText) { t.Base<RichTextBase>(); }

}  // namespace engine
