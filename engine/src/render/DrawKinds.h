#pragma once
// The kinds of drawn things a world uses beyond render's own. The module that owns a kind
// adds it with Use when its first object or system appears in the world, so the world's
// render system, whenever it is made, builds a collector of each (C(World&, GpuResources&)).
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/src/render/DrawCollector.h"

namespace engine {

class GpuResources;

class DrawKinds : public FrameSystem {
 public:
  using Factory = std::unique_ptr<DrawCollector> (*)(World&, GpuResources&);
  explicit DrawKinds(World& /*world*/) {}
  struct Kind {
    std::type_index type;
    Factory make;
  };

  template <class C>
  static void Use(World& world) {
    world.GetSystem<DrawKinds>().Add(Kind{typeid(C), &Make<C>});
  }
  // In the order first used.
  const std::vector<Kind>& kinds() const { return kinds_; }

 private:
  template <class C>
  static std::unique_ptr<DrawCollector> Make(World& world, GpuResources& resources) {
    return std::make_unique<C>(world, resources);
  }
  void Add(const Kind& kind);

  std::vector<Kind> kinds_;
};

}  // namespace engine
