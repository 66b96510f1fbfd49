#pragma once
// Particle system renderers: a streamed quad per live particle, facing the camera, in the
// particle's colour, drawn with the transparent pass. Not culled by bounds: the renderer's
// bounds do not follow the particles.
#include "engine/src/render/DrawCollector.h"

namespace engine {

class GpuResources;
class World;

class ParticleCollector : public DrawCollector {
 public:
  ParticleCollector(World& /*world*/, GpuResources& resources) : res_(resources) {}
  bool Draws(const Renderer& r) const override;
  void CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) override;

 private:
  GpuResources& res_;
};

}  // namespace engine
