/*
 * Owns the collectors and picks the one that draws a given renderer. The constructor adds the
 * built-in four and Refresh appends the world's further kinds, both through Add, so all_ and
 * owned_ share one order. That order settles ties: KindOf and GroundHeight take the first
 * collector that answers.
 */
#include "engine/src/render/DrawCollectorSet.h"

#include "engine/base/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/src/render/BlobShadowCollector.h"
#include "engine/src/render/LineCollector.h"
#include "engine/src/render/MeshCollector.h"
#include "engine/src/render/SpriteCollector.h"

namespace engine {

DrawCollectorSet::DrawCollectorSet(World& world, GpuResources& resources) : world_(world), resources_(resources) {
  Add(typeid(MeshCollector), std::make_unique<MeshCollector>(resources));
  Add(typeid(SpriteCollector), std::make_unique<SpriteCollector>(resources));
  Add(typeid(LineCollector), std::make_unique<LineCollector>(resources));
  Add(typeid(BlobShadowCollector), std::make_unique<BlobShadowCollector>());
}

DrawCollectorSet::~DrawCollectorSet() = default;

void DrawCollectorSet::Add(std::type_index type, std::unique_ptr<DrawCollector> collector) {
  // Takes the raw pointer before the move empties collector; the object itself stays at the same
  // address.
  all_.push_back(collector.get());
  owned_.emplace_back(type, std::move(collector));
  // A new kind may draw types that had none.
  byRendererType_.clear();
}

void DrawCollectorSet::Refresh() {
  const DrawKinds* kinds = world_.FindSystem<DrawKinds>();
  if (!kinds) return;
  // kindsMade_ persists between calls: with 2 built and 3 listed, only index 2 is made. This
  // relies on kinds being appended, never reordered.
  for (; kindsMade_ < kinds->kinds().size(); ++kindsMade_) {
    const DrawKinds::Kind& kind = kinds->kinds()[kindsMade_];
    Add(kind.type, kind.make(world_, resources_));
  }
}

DrawCollector* DrawCollectorSet::Find(std::type_index type) const {
  for (const auto& [t, c] : owned_)
    if (t == type) return c.get();
  return nullptr;
}

DrawCollector* DrawCollectorSet::KindOf(const Renderer& r) {
  const std::type_index type = typeid(r);
  auto it = byRendererType_.find(type);
  if (it != byRendererType_.end()) return it->second;
  DrawCollector* kind = nullptr;
  for (DrawCollector* c : all_)
    if (c->Draws(r)) {
      kind = c;
      break;
    }
  // A null result is cached as well. reported_ outlives the cache clearing in Add, so a repeated
  // failed search does not log again.
  if (!kind && reported_.insert(type).second)
    Debug::LogError("RenderSystem: nothing draws " + r.TypeName() +
                    " (the module that owns it did not add its draw collector to the world)");
  byRendererType_.emplace(type, kind);
  return kind;
}

bool DrawCollectorSet::GroundHeight(const Vector3& point, float& height) const {
  for (const DrawCollector* c : all_)
    if (c->GroundHeight(point, height)) return true;
  return false;
}

void DrawCollectorSet::EndFrame() {
  for (DrawCollector* c : all_) c->EndFrame();
}

}  // namespace engine
