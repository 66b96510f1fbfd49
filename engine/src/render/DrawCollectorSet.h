#pragma once
// A render system's collectors: render's own kinds (mesh renderers, sprites, lines, blob
// shadows), then one of every kind its world uses (DrawKinds), built as the world starts
// using them. A renderer component's kind is looked up once per type; a type that no
// collector draws is logged once, so a kind whose module never registered it does not
// vanish unnoticed.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/src/render/DrawCollector.h"
#include "engine/src/render/DrawKinds.h"

namespace engine {

class GpuResources;
class World;

class DrawCollectorSet {
 public:
  DrawCollectorSet(World& world, GpuResources& resources);
  ~DrawCollectorSet();
  DrawCollectorSet(const DrawCollectorSet&) = delete;
  DrawCollectorSet& operator=(const DrawCollectorSet&) = delete;

  // Builds the collectors of kinds the world started using since the last call.
  void Refresh();
  const std::vector<DrawCollector*>& all() const { return all_; }
  // The collector of r's kind; null when none draws it.
  DrawCollector* KindOf(const Renderer& r);
  // The height of the first ground that has one under point.
  bool GroundHeight(const Vector3& point, float& height) const;
  void EndFrame();

  // The collector of kind C, added to the world's kinds now if it was not used yet.
  template <class C>
  C& Get() {
    DrawKinds::Use<C>(world_);
    Refresh();
    return static_cast<C&>(*Find(typeid(C)));
  }

 private:
  void Add(std::type_index type, std::unique_ptr<DrawCollector> collector);
  DrawCollector* Find(std::type_index type) const;

  World& world_;
  GpuResources& resources_;
  std::vector<std::pair<std::type_index, std::unique_ptr<DrawCollector>>> owned_;
  std::vector<DrawCollector*> all_;
  std::size_t kindsMade_ = 0;
  std::unordered_map<std::type_index, DrawCollector*> byRendererType_;
  std::unordered_set<std::type_index> reported_;
};

}  // namespace engine
