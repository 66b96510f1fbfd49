#pragma once
// Keeps the asset objects that code creates at run time (terrain data, terrain layers) until
// the next scene load or the world's end, when nothing in the old scene can use them any
// more.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class RuntimeAssetStore : public FrameSystem {
 public:
  explicit RuntimeAssetStore(World& /*world*/) {}
  // A new asset kept by the running world.
  template <class T>
  static Ref<T> Create() {
    auto object = std::make_unique<T>();
    Ref<T> ref(object.get());
    World::Require().GetSystem<RuntimeAssetStore>().objects_.push_back(std::move(object));
    return ref;
  }
  void BeforeSceneUnload() override {
    auto dying = std::move(objects_);
    objects_.clear();
  }
  ~RuntimeAssetStore() override {
    auto dying = std::move(objects_);
    objects_.clear();
  }

 private:
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace engine
