#include "engine/render/BlobShadow.h"

#include "engine/reflect/TypeInfo.h"

namespace engine {

ENGINE_TYPE(BlobShadow) {
  t.Base<engine::MonoBehaviour>()
      .Field("radius", &BlobShadow::radius)
      .Field("opacity", &BlobShadow::opacity)
      .Field("lift", &BlobShadow::lift);
}

}  // namespace engine
