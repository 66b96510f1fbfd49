#pragma once
// Mesh renderers: each sub-mesh of the object's MeshFilter mesh with its material, culled by
// the renderer's bounds and sorted by their centre's depth.
#include "engine/src/render/DrawCollector.h"

namespace engine {

class GpuResources;

class MeshCollector : public DrawCollector {
 public:
  explicit MeshCollector(GpuResources& resources) : res_(resources) {}
  bool Draws(const Renderer& r) const override;
  void CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) override;

 private:
  GpuResources& res_;
};

}  // namespace engine
