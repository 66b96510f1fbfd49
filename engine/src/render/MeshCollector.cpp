/*
 * Turns a visible mesh renderer into draw items. The frustum test comes first, then the mesh is
 * found through the owner's MeshFilter and its GPU copy through the shared resources. The items of
 * one renderer share matrix, depth and sorting order, and differ in index range and material
 * state.
 */
#include "engine/src/render/MeshCollector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"
#include "engine/src/render/MaterialState.h"

namespace engine {

bool MeshCollector::Draws(const Renderer& r) const { return dynamic_cast<const MeshRenderer*>(&r) != nullptr; }

void MeshCollector::CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) {
  const Bounds bounds = r.bounds();
  if (!pass.frustum.Visible(bounds)) return;
  const GameObject& go = *r.owner();
  Ref<MeshFilter> mf = go.GetComponent<MeshFilter>();
  Ref<Mesh> mesh = mf ? mf->sharedMesh() : Ref<Mesh>();
  if (!mesh) return;
  // A mesh that has no GPU copy is skipped quietly, like an object without a mesh.
  const GpuResources::MeshCopy* copy = res_.MeshFor(*mesh);
  if (!copy) return;
  const std::vector<Ref<Material>> materials = r.sharedMaterials();
  const Matrix4x4 model = go.transformRef().localToWorldMatrix();
  const float distance = pass.Depth(bounds.center);
  const int subs = static_cast<int>(copy->start.size());
  // Materials drive the loop: with 3 sub-meshes and 2 materials the third sub-mesh is not drawn. A
  // null material skips its own slot without shifting the later pairs.
  for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
    const Material* m = materials[i].get();
    if (!m) continue;
    // More materials than sub-meshes draw the last sub-mesh again.
    const int sub = std::min(i, subs - 1);
    DrawList::Item it;
    it.mesh = copy->mesh;
    it.first = copy->start[sub];
    it.count = copy->count[sub];
    MaterialState::Fill(*m, res_, it.draw, it.queue);
    it.draw.model = model;
    it.draw.viewProjection = pass.viewProjection;
    it.sortingOrder = r.sortingOrder();
    it.distance = distance;
    list.Add(it);
  }
}

}  // namespace engine
