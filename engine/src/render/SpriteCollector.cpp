/*
 * Turns each visible sprite renderer into one streamed quad in the draw list. The material
 * supplies the starting draw state, the sprite and renderer then override parts of it, and the
 * corners are transformed to world space on the CPU, so the draw needs just the pass's view
 * projection.
 */
#include "engine/src/render/SpriteCollector.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"
#include "engine/src/render/MaterialState.h"

namespace engine {

namespace {

void AddQuad(const Sprite& sprite, const SpriteRenderer& sr, const Matrix4x4& model, DrawBatch& out) {
  const Rect rect = sprite.rect();
  const float tw = static_cast<float>(sprite.texture()->width()), th = static_cast<float>(sprite.texture()->height());
  const float ppu = sprite.pixelsPerUnit();
  const float w = rect.width / ppu, h = rect.height / ppu;
  const float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
  // A rectangle 32 pixels wide at x 32 of a 128 pixel wide texture covers u from 0.25 to 0.5.
  float u0 = rect.x / tw, v0 = rect.y / th, u1 = (rect.x + rect.width) / tw, v1 = (rect.y + rect.height) / th;
  // Swapping the coordinates mirrors the picture inside an unchanged quad, so a flip with an
  // off-centre pivot does not move the sprite.
  if (sr.flipX()) std::swap(u0, u1);
  if (sr.flipY()) std::swap(v0, v1);
  GpuVertex q[4];
  const Vector3 corners[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
  const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int k = 0; k < 4; ++k) {
    q[k].position = model.MultiplyPoint3x4(corners[k]);
    q[k].uv = uvs[k];
  }
  out.AddQuad(q[0], q[1], q[2], q[3]);
}

}  // namespace

bool SpriteCollector::Draws(const Renderer& r) const { return dynamic_cast<const SpriteRenderer*>(&r) != nullptr; }

void SpriteCollector::CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) {
  if (!pass.frustum.Visible(r.bounds())) return;
  // The unchecked cast relies on Draws having accepted this renderer.
  auto& sr = static_cast<SpriteRenderer&>(r);
  Ref<Sprite> sprite = sr.sprite();
  if (!sprite || !sprite->texture()) return;
  const Ref<Material> m = sr.sharedMaterial();
  DrawList::Item it;
  it.queue = RenderQueue::Transparent;
  GpuDraw& d = it.draw;
  // This must come before the assignments below: they replace the texture, tiling, blend, cull and
  // depth write whatever the material says, while the colour is multiplied by the renderer's tint.
  if (m) MaterialState::Fill(*m, res_, d, it.queue);
  d.texture = res_.TextureFor(sprite->texture().get());
  d.mainTexST = Vector4(1, 1, 0, 0);
  d.color = d.color * sr.color();
  d.blend = GpuBlend::Alpha;
  d.cull = GpuCull::Off;
  d.depthWrite = false;
  d.viewProjection = pass.viewProjection;
  it.sortingOrder = r.sortingOrder();
  const Transform& tr = r.owner()->transformRef();
  it.distance = pass.Depth(tr.position());
  // The callback holds references to locals of this method, so it has to run before the method
  // returns.
  list.AddStreamed(it, [&](DrawBatch& out) { AddQuad(*sprite, sr, tr.localToWorldMatrix(), out); });
}

}  // namespace engine
