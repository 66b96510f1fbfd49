/*
 * Sorts a round's items, issues their device draws and empties the list. Add puts each item in the
 * opaque or transparent group; Draw uploads the streamed geometry, sorts both groups, applies any
 * replacement state, then draws opaque, transparent and overlay in that order. Items hold index
 * ranges, so sorting them does not disturb the uploaded geometry.
 */
#include "engine/src/render/DrawList.h"

#include <algorithm>

#include "engine/src/render/DrawPass.h"
#include "engine/src/render/MaterialState.h"

namespace engine {

DrawList::Item DrawList::StreamedTransparent(const Material& material, GpuResources& resources,
                                             const DrawPass& pass) {
  Item it;
  GpuDraw& d = it.draw;
  int queue = 0;
  // Must run first, since the lines below override what the material set.
  MaterialState::Fill(material, resources, d, queue);
  d.viewProjection = pass.viewProjection;
  d.cull = GpuCull::Off;
  d.depthWrite = false;
  if (d.blend == GpuBlend::Opaque) d.blend = GpuBlend::Alpha;
  it.queue = std::max(queue, int(RenderQueue::Transparent));
  return it;
}

namespace {

void Replace(GpuDraw& d, const GpuDraw& r) {
  d.shading = r.shading;
  d.params = r.params;
  d.params1 = r.params1;
  d.texture1 = r.texture1;
  d.blend = r.blend;
  d.cull = r.cull;
  d.depthTest = r.depthTest;
  d.depthWrite = r.depthWrite;
  d.alphaClip = r.alphaClip;
}

}  // namespace

void DrawList::Add(const Item& item) {
  // A blended item counts as transparent whatever its queue. An Opaque one stays in the opaque
  // group up to AlphaTest + 49 and moves over at AlphaTest + 50.
  if (item.queue >= RenderQueue::AlphaTest + 50 || item.draw.blend != GpuBlend::Opaque) transparent_.push_back(item);
  else opaque_.push_back(item);
}

void DrawList::Draw(GpuResources& resources, int sceneSlot, int overlaySlot) {
  RenderDevice& device = resources.device();
  GpuHandle stream = 0;
  if (!streamed_.indices.empty()) {
    stream = resources.StreamMesh(sceneSlot);
    const int n = static_cast<int>(streamed_.vertices.size());
    device.UploadVertices(stream, n, 0, n, streamed_.vertices.data());
    device.UploadIndices(stream, static_cast<int>(streamed_.indices.size()), streamed_.indices.data());
  }
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance < b.distance;
  });
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
  // Applied after grouping and sorting, so items keep the place their own blend and queue gave
  // them.
  if (replacement_) {
    for (Item& it : opaque_) Replace(it.draw, *replacement_);
    for (Item& it : transparent_) Replace(it.draw, *replacement_);
    for (DrawBatch::Command& c : overlay_.commands) Replace(c.draw, *replacement_);
  }
  for (const Item& it : opaque_) device.Draw(it.mesh ? it.mesh : stream, it.first, it.count, it.draw);
  for (const Item& it : transparent_) device.Draw(it.mesh ? it.mesh : stream, it.first, it.count, it.draw);
  overlay_.Flush(resources, overlaySlot);
  Clear();
}

// Leaves replacement_ set, so the state it points to must stay alive until SetReplacement changes
// it.
void DrawList::Clear() {
  opaque_.clear();
  transparent_.clear();
  streamed_.Clear();
  overlay_.Clear();
}

}  // namespace engine
