/*
 * Submits a particle system as one streamed transparent draw item. CollectRenderer finds the
 * system on the renderer's own object, settles shading, space and sort depth, and passes a
 * callback through which AddQuads writes four vertices per particle.
 */
#include "engine/src/particles/ParticleCollector.h"


#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"

namespace engine {

namespace {

void AddQuads(const ParticleSystem& ps, const Matrix4x4& model, const DrawPass& pass, DrawBatch& out) {
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& p : ps.particles()) {
    const Vector3 c = model.MultiplyPoint3x4(p.position);
    // Corners lie on both sides of the centre, so size 2 gives offsets of 1. The matrix is applied
    // to the centre only, so the object's scale does not enlarge the quad.
    const float s = p.size * 0.5f;
    const Vector3 rx = pass.right * s, uy = pass.up * s;
    GpuVertex q[4];
    q[0].position = c - rx - uy;
    q[1].position = c + rx - uy;
    q[2].position = c + rx + uy;
    q[3].position = c - rx + uy;
    for (int k = 0; k < 4; ++k) {
      q[k].uv = uvs[k];
      q[k].color = p.color;
    }
    out.AddQuad(q[0], q[1], q[2], q[3]);
  }
}

}  // namespace

bool ParticleCollector::Draws(const Renderer& r) const {
  return dynamic_cast<const ParticleSystemRenderer*>(&r) != nullptr;
}

void ParticleCollector::CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) {
  const GameObject& go = *r.owner();
  Ref<ParticleSystem> ps = go.GetComponent<ParticleSystem>();
  const Ref<Material> m = r.sharedMaterial();
  if (!ps || ps->particleCount() == 0 || !m) return;
  DrawList::Item it = DrawList::StreamedTransparent(*m, res_, pass);
  GpuDraw& d = it.draw;
  // Without a texture a particle is a soft round puff, not a square.
  if (d.texture == 0 && d.shading == GpuShading::Unlit) d.shading = GpuShading::SoftDisc;
  const Transform& tr = go.transformRef();
  const bool local = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
  // World-space particles were already transformed when emitted; applying the object's matrix
  // again would displace them.
  const Matrix4x4 model = local ? tr.localToWorldMatrix() : Matrix4x4::identity;
  it.sortingOrder = r.sortingOrder();
  // The system sorts as a whole by its transform's depth, not particle by particle.
  it.distance = pass.Depth(tr.position());
  // Locals are captured by reference, so the callback has to run before this method returns.
  list.AddStreamed(it, [&](DrawBatch& out) { AddQuads(*ps, model, pass, out); });
}

}  // namespace engine
