#pragma once
// The drawing settings of a particle system (materials, sorting order), from the renderer
// base. Each particle is drawn as a quad facing the camera, by the particles module's draw
// collector, which the renderer adds to the world's drawn kinds when it is enabled.
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
 protected:
  void EngineEnable() override;
};

}  // namespace engine
