#pragma once
// The immediate-mode GUI pass: this frame's GUI commands as textured quads in screen
// pixels (top-left origin), in the order they were recorded, over everything else.
#include "engine/src/render/DrawCollector.h"

namespace engine {

class GpuResources;
class World;

class GUICollector : public DrawCollector {
 public:
  GUICollector(World& world, GpuResources& resources) : world_(world), res_(resources) {}
  void Collect(const DrawPass& pass, DrawList& list) override;

 private:
  World& world_;
  GpuResources& res_;
};

}  // namespace engine
