/*
 * Registers HorizontalLayoutGroup for reflection on top of its shared row-and-column base.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/TypeInfo.h"

namespace engine {

ENGINE_TYPE(HorizontalLayoutGroup) { t.Base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace engine
