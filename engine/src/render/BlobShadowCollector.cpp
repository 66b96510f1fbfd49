/*
 * Finds the active blob shadows during a scene pass and streams one flat, alpha-blended quad for
 * each into the draw list, skipping objects on layers outside the pass's mask.
 */
#include "engine/src/render/BlobShadowCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/src/render/DrawCollectorSet.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"

namespace engine {

namespace {

// The quad lies flat in x and z with corners at plus and minus radius, so it measures twice the
// radius across, and the uvs run from 0 to 1 over it.
void AddDisc(const Vector3& center, float radius, DrawBatch& out) {
  GpuVertex q[4];
  const float xs[4] = {-radius, radius, radius, -radius}, zs[4] = {-radius, -radius, radius, radius};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    q[k].position = Vector3(center.x + xs[k], center.y, center.z + zs[k]);
    q[k].uv = uvs[k];
  }
  out.AddQuad(q[0], q[1], q[2], q[3]);
}

}  // namespace

void BlobShadowCollector::Collect(const DrawPass& pass, DrawList& list) {
  if (pass.kind != DrawPass::Kind::Scene) return;
  for (const Ref<BlobShadow>& ref : Object::FindObjectsOfType<BlobShadow>()) {
    const BlobShadow* shadow = ref.get();
    if (!shadow || !shadow->isActiveAndEnabled()) continue;
    const GameObject& go = *shadow->owner();
    if (!pass.InMask(go.layer())) continue;
    const Vector3 p = go.transformRef().position();
    // The object's own height is the fallback when the pass has no collectors to ask.
    float ground = p.y;
    if (pass.collectors) pass.collectors->GroundHeight(p, ground);
    DrawList::Item it;
    GpuDraw& d = it.draw;
    d.shading = GpuShading::BlobShadow;
    d.color = Color(1, 1, 1, Mathf::Clamp01(shadow->opacity));
    d.blend = GpuBlend::Alpha;
    d.cull = GpuCull::Off;
    // Without depth writes the quad cannot hide what is drawn after it.
    d.depthWrite = false;
    d.viewProjection = pass.viewProjection;
    const Vector3 center(p.x, ground + shadow->lift, p.z);
    it.queue = RenderQueue::Transparent - 1;
    it.sortingOrder = -1000;
    it.distance = pass.Depth(center);
    list.AddStreamed(it, [&](DrawBatch& out) { AddDisc(center, shadow->radius, out); });
  }
}

}  // namespace engine
