/*
 * Runs the base mesh build first, then clears what it produced.
 */
#include "pimzu/UI/GraphicCast.h"

#include "engine/reflect/FieldCodec.h"

using namespace engine;

void GraphicCast::OnPopulateMesh(VertexHelper& vh) {
  Graphic::OnPopulateMesh(vh);
  vh.Clear();
}

ENGINE_TYPE(GraphicCast) { t.Base<Graphic>(); }
