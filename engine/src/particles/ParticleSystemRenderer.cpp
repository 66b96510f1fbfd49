/*
 * Makes a world able to draw particles by requesting ParticleCollector from DrawKinds when a
 * renderer is enabled, after the base class has done its own enabling.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/particles/ParticleCollector.h"
#include "engine/src/render/DrawKinds.h"

namespace engine {

void ParticleSystemRenderer::EngineEnable() {
  Renderer::EngineEnable();
  DrawKinds::Use<ParticleCollector>(owner()->world());
}

}  // namespace engine

using engine::ParticleSystemRenderer;
ENGINE_TYPE(ParticleSystemRenderer) { t.Base<engine::Renderer>().DisallowMultiple(); }
