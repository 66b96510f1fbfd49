/*
 * Registers the blob shadow's radius, opacity and lift as reflected fields, on top of those of
 * MonoBehaviour.
 */
#include "engine/render/BlobShadow.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

ENGINE_TYPE(BlobShadow) {
  t.Base<engine::MonoBehaviour>()
      .Field("radius", &BlobShadow::radius)
      .Field("opacity", &BlobShadow::opacity)
      .Field("lift", &BlobShadow::lift);
}

}  // namespace engine
