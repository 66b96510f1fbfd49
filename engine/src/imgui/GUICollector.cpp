/*
 * Draws the commands recorded by GUI::DrawTexture. For a GUI pass it builds one pixel-to-clip
 * projection, then opens a batch entry with its own texture, colour and blend state for each
 * command and adds a single quad to it.
 */
#include "engine/src/imgui/GUICollector.h"

#include "engine/imgui/GUI.h"
#include "engine/render/Texture.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"
#include "engine/src/render/GpuResources.h"

namespace engine {

namespace {

// Screen y grows downwards while v grows upwards, so the bottom corners (r.y + r.height) take the
// lower v.
void AddQuad(const Rect& r, const Rect& uv, DrawBatch& out) {
  GpuVertex a, b, c, d;
  a.position = Vector3(r.x, r.y + r.height, 0);
  a.uv = Vector2(uv.x, uv.y);
  b.position = Vector3(r.x + r.width, r.y + r.height, 0);
  b.uv = Vector2(uv.x + uv.width, uv.y);
  c.position = Vector3(r.x + r.width, r.y, 0);
  c.uv = Vector2(uv.x + uv.width, uv.y + uv.height);
  d.position = Vector3(r.x, r.y, 0);
  d.uv = Vector2(uv.x, uv.y + uv.height);
  out.AddQuad(a, b, c, d);
}

}  // namespace

void GUICollector::Collect(const DrawPass& pass, DrawList& list) {
  if (pass.kind != DrawPass::Kind::GUI) return;
  const GUIRecorder* recorder = world_.FindSystem<GUIRecorder>();
  if (!recorder || pass.width <= 0 || pass.height <= 0) return;
  // Pixels with a top-left origin to clip space.
  Matrix4x4 proj = Matrix4x4::identity;
  // In a pass 800 wide, x = 0 maps to -1 and x = 800 to 1; the negative m11 puts y = 0 at the top,
  // 1.
  proj.m00 = 2.0f / static_cast<float>(pass.width);
  proj.m11 = -2.0f / static_cast<float>(pass.height);
  proj.m03 = -1.0f;
  proj.m13 = 1.0f;
  DrawBatch& out = list.overlay();
  for (const GUIDrawCommand& c : recorder->pending()) {
    if (!c.texture) continue;
    GpuDraw d;
    d.viewProjection = proj;
    d.texture = res_.TextureFor(c.texture.get());
    d.color = c.color;
    d.blend = c.alphaBlend ? GpuBlend::Alpha : GpuBlend::Opaque;
    d.cull = GpuCull::Off;
    // Without depth, recording order alone decides what covers what.
    d.depthTest = false;
    d.depthWrite = false;
    out.Begin(d);
    AddQuad(c.position, c.uv, out);
  }
}

}  // namespace engine
