/*
 * Registers the four edge offsets of RectOffset by name, directly as fields with no setter in
 * between.
 */
#include "engine/ui/RectOffset.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

ENGINE_TYPE(RectOffset) {
  t.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
