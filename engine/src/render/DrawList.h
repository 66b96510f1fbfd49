#pragma once
// One round's draws, filled by the collectors and then drawn at once. Scene items draw
// opaque first (by queue, then near to far), then transparent (by queue, sorting order,
// then far to near); items equal in all of these keep the order they were added. Overlay
// commands (canvases, the GUI) follow in the order added. Geometry made for the round is
// streamed: the scene items' into one dynamic mesh, the overlay's into another, each
// uploaded once when the list is drawn.
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/src/render/GpuResources.h"

namespace engine {

class Material;
struct DrawPass;

class DrawList {
 public:
  struct Item {
    GpuHandle mesh = 0;  // an uploaded mesh; 0 for the list's streamed geometry
    int first = 0;
    int count = 0;
    GpuDraw draw;
    int queue = RenderQueue::Geometry;
    int sortingOrder = 0;
    float distance = 0;  // DrawPass::Depth of the item
  };

  // An item for geometry streamed each frame and seen from both sides (lines, particles):
  // the material's state, drawn blended without depth writes in the transparent queue or
  // later.
  static Item StreamedTransparent(const Material& material, GpuResources& resources, const DrawPass& pass);

  // A scene item.
  void Add(const Item& item);
  // A scene item of the geometry build(DrawBatch&) appends to the stream; none if it adds none.
  template <class Build>
  void AddStreamed(Item item, Build&& build) {
    item.mesh = 0;
    item.first = static_cast<int>(streamed_.indices.size());
    build(streamed_);
    item.count = static_cast<int>(streamed_.indices.size()) - item.first;
    if (item.count > 0) Add(item);
  }
  // Commands drawn in order over the scene (Begin, then Add* calls extend the last one).
  DrawBatch& overlay() { return overlay_; }

  // While set, everything is drawn with this state's shading, parameters, blend, depth
  // and culling in place of its own (a camera rendering with a replacement shader); the
  // geometry, transforms and textures stay the items' own. Null turns it off.
  void SetReplacement(const GpuDraw* state) { replacement_ = state; }

  bool empty() const { return opaque_.empty() && transparent_.empty() && overlay_.empty(); }
  // Items and overlay commands added since the last Clear.
  std::size_t size() const { return opaque_.size() + transparent_.size() + overlay_.commands.size(); }
  // Draws everything into the device's current target (streams into the given slots of
  // resources), then empties the list.
  void Draw(GpuResources& resources, int sceneSlot, int overlaySlot);
  void Clear();

 private:
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  DrawBatch streamed_;
  DrawBatch overlay_;
  const GpuDraw* replacement_ = nullptr;
};

}  // namespace engine
