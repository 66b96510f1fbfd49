#include "engine/ui/RichTextWorld.h"

#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_TYPE(RichTextWorld) { t.Base<RichTextBase>(); }

}  // namespace engine
