/*
 * Registers the type's reflection entry with HorizontalOrVerticalLayoutGroup as its base.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/TypeInfo.h"

namespace engine {

ENGINE_TYPE(VerticalLayoutGroup) { t.Base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace engine
