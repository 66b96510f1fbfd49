#pragma once
// Sprite renderers: one streamed quad each, the sprite's rectangle of its texture around its
// pivot, drawn with the transparent pass.
#include "engine/src/render/DrawCollector.h"

namespace engine {

class GpuResources;

class SpriteCollector : public DrawCollector {
 public:
  explicit SpriteCollector(GpuResources& resources) : res_(resources) {}
  bool Draws(const Renderer& r) const override;
  void CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) override;

 private:
  GpuResources& res_;
};

}  // namespace engine
