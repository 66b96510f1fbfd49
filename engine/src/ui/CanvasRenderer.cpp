#include "engine/src/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/font/Font.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"
#include "engine/src/render/MaterialState.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextBase.h"
#include "engine/ui/RichTextWorld.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

enum StencilMode { kNoMask = 0, kTest = 1, kWrite = 2, kUnwrite = 3 };

bool SameState(const GpuDraw& a, const GpuDraw& b) {
  return a.texture == b.texture && a.texture1 == b.texture1 && a.shading == b.shading && a.color.Equals(b.color) &&
         a.blend == b.blend && a.stencil == b.stencil && a.stencilRef == b.stencilRef && a.depthTest == b.depthTest &&
         a.alphaClip == b.alphaClip && a.params.x == b.params.x && a.params.y == b.params.y &&
         a.params.z == b.params.z && a.params.w == b.params.w && a.params1.x == b.params1.x &&
         a.mainTexST.x == b.mainTexST.x && a.mainTexST.y == b.mainTexST.y && a.mainTexST.z == b.mainTexST.z &&
         a.mainTexST.w == b.mainTexST.w;
}

float AxisLength(const Matrix4x4& m, int axis) {
  const Vector3 v = m.MultiplyVector(axis == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

template <class T>
T* FindEnabled(const GameObject& go) {
  for (const auto& c : go.components())
    if (auto* x = dynamic_cast<T*>(c.get()); x && x->enabled()) return x;
  return nullptr;
}

}  // namespace

void CanvasRenderer::Collect(const DrawPass& pass, DrawList& list) {
  if (pass.kind != DrawPass::Kind::Scene && pass.kind != DrawPass::Kind::Screen) return;
  UISystem* ui = world_.FindSystem<UISystem>();
  if (!ui) return;
  batch_ = &list.overlay();
  const std::size_t first = batch_->commands.size();
  if (pass.kind == DrawPass::Kind::Screen) CollectScreen(*ui, pass.width, pass.height);
  else CollectInCamera(*ui, pass);
  UpdateAtlas(first);
  batch_ = nullptr;
}

void CanvasRenderer::CollectScreen(UISystem& ui, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Sizes and layout as of now: scripts may have moved things since the input step.
  ui.UpdateCanvases();
  ui.RefreshRenderOrder();
  order_.clear();
  for (const Ref<Canvas>& ref : ui.canvases()) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    const bool cameraCanvas = c->renderMode() == RenderMode::ScreenSpaceCamera && c->worldCamera();
    if (c->renderMode() == RenderMode::WorldSpace || cameraCanvas) continue;
    order_.push_back({{c->sortingOrder(), ui.RenderOrderOf(*c)}, c});
  }
  if (order_.empty()) return;
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Pixels from the bottom-left to clip space; depth flattened (children may sit off z 0).
  Space space;
  Matrix4x4 p = Matrix4x4::identity;
  p.m00 = 2.0f / static_cast<float>(width);
  p.m11 = 2.0f / static_cast<float>(height);
  p.m22 = 0;
  p.m03 = -1;
  p.m13 = -1;
  space.viewProjection = p;
  space.depthTest = false;
  for (auto& entry : order_) World::Guard([&] { DrawTree(*entry.second, space); });
}

void CanvasRenderer::CollectInCamera(UISystem& ui, const DrawPass& pass) {
  const Camera& camera = *pass.camera;
  Space space;
  space.viewProjection = pass.viewProjection;
  space.depthTest = true;
  order_.clear();
  for (const Ref<Canvas>& ref : ui.canvases()) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    if (c->renderMode() == RenderMode::ScreenSpaceOverlay) continue;
    if (c->renderMode() == RenderMode::ScreenSpaceCamera && c->worldCamera().get() != &camera) continue;
    if (c->renderMode() == RenderMode::WorldSpace && !pass.InMask(c->owner()->layer())) continue;
    order_.push_back({{c->sortingOrder(), ui.RenderOrderOf(*c)}, c});
  }
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : order_) World::Guard([&] { DrawTree(*entry.second, space); });

  // World texts outside canvases, as placed or turned to the camera.
  space_ = space;
  defaultMaterial_ = Graphic::defaultGraphicMaterial().get();
  space_.rootScale = 1.0f / RichTextWorld::kUnitsPerFontSize;
  space_.rootUnitY = 1;
  const Transform& ct = camera.owner()->transformRef();
  for (const Ref<RichTextWorld>& ref : ui.worldTexts()) {
    RichTextWorld* t = ref.get();
    if (!t || !t->isActiveAndEnabled() || !pass.InMask(t->owner()->layer()) || t->canvas()) continue;
    World::Guard([&] {
      const Transform& tr = t->owner()->transformRef();
      const Matrix4x4 model = t->faceCamera() ? Matrix4x4::TRS(tr.position(), ct.rotation(), tr.lossyScale())
                                              : tr.localToWorldMatrix();
      Emit(*t, model, 1, kNoMask, 0);
    });
  }
}

void CanvasRenderer::EndFrame() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (!it->second.seen) {
      it = texts_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}

void CanvasRenderer::DrawTree(Canvas& root, const Space& space) {
  space_ = space;
  defaultMaterial_ = Graphic::defaultGraphicMaterial().get();
  const Transform& rt = root.owner()->transformRef();
  space_.rootScale = root.scaleFactor() > 0 ? root.scaleFactor() : 1.0f;
  space_.rootUnitY = AxisLength(rt.localToWorldMatrix(), 1);
  if (!(space_.rootUnitY > 0)) return;  // scaled to nothing
  Walk(rt, 1, 0, true);
}

void CanvasRenderer::Walk(const Transform& t, float alpha, int maskDepth, bool root) {
  const GameObject& go = *t.owner();
  if (!root && !go.activeSelf()) return;
  Mask* mask = nullptr;
  for (const auto& c : go.components()) {
    Component* comp = c.get();
    if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->enabled())
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    else if (auto* canvas = dynamic_cast<Canvas*>(comp); canvas && !root && !canvas->enabled())
      return;  // a switched-off inner canvas hides what it holds
    else if (auto* m = dynamic_cast<Mask*>(comp); m && m->MaskEnabled())
      mask = m;
  }
  if (!(alpha > 0)) return;
  const Matrix4x4 model = t.localToWorldMatrix();
  Graphic* maskGraphic = mask ? mask->graphic() : nullptr;
  if (maskGraphic && !maskGraphic->isActiveAndEnabled()) maskGraphic = nullptr;
  const int inner = maskDepth + 1;
  // One faulty graphic (its own mesh code throwing) is logged and left out, not the tree.
  auto emit = [&](Graphic& g, float a, int mode, int ref) { World::Guard([&] { Emit(g, model, a, mode, ref); }); };
  if (maskGraphic) {
    if (mask->showMaskGraphic()) emit(*maskGraphic, alpha, maskDepth > 0 ? kTest : kNoMask, maskDepth);
    emit(*maskGraphic, 1, kWrite, inner);
  }
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || g == maskGraphic || !g->enabled()) continue;
    emit(*g, alpha, maskDepth > 0 ? kTest : kNoMask, maskDepth);
  }
  const int childDepth = maskGraphic ? inner : maskDepth;
  const auto& children = t.children();
  for (std::size_t i = 0; i < children.size(); ++i) Walk(*children[i], alpha, childDepth, false);
  if (maskGraphic) emit(*maskGraphic, 1, kUnwrite, inner);
}

void CanvasRenderer::Emit(Graphic& g, const Matrix4x4& model, float alpha, int stencilMode, int stencilRef) {
  const bool stencilOnly = stencilMode == kWrite || stencilMode == kUnwrite;
  Color multiply = g.tintColor();
  multiply.a *= alpha;
  if (!stencilOnly && !(multiply.a > 0)) return;

  GpuDraw d;
  d.viewProjection = space_.viewProjection;
  d.blend = GpuBlend::Alpha;
  d.cull = GpuCull::Off;
  d.depthTest = space_.depthTest;
  d.depthWrite = false;
  Ref<Material> material = g.material();
  const Material* custom = nullptr;
  if (Material* m = material.get(); m && m != defaultMaterial_) {
    custom = m;
    int queue = 0;
    MaterialState::Fill(*m, resources_, d, queue);
    d.cull = GpuCull::Off;
    d.depthTest = space_.depthTest;
    d.depthWrite = false;
    if (d.blend == GpuBlend::Opaque) d.blend = GpuBlend::Alpha;
  }
  d.stencil = stencilMode == kTest ? GpuStencil::Test
              : stencilMode == kWrite ? GpuStencil::Write
              : stencilMode == kUnwrite ? GpuStencil::Unwrite
                                        : GpuStencil::Off;
  d.stencilRef = stencilRef;
  if (stencilOnly) d.alphaClip = 0.001f;

  Rect rect;
  const bool worldText = dynamic_cast<RichTextWorld*>(&g) && !g.canvas();
  if (const std::vector<GlyphQuad>* quads = TextQuads(g, model, rect, worldText)) {
    if (quads->empty()) return;
    d.shading = GpuShading::AlphaTexture;
    d.texture = resources_.AtlasTexture(GlyphAtlas::Shared());
    d.mainTexST = Vector4(1, 1, 0, 0);
    if (batch_->commands.empty() || !SameState(batch_->commands.back().draw, d)) batch_->Begin(d);
    const float scale = worldText ? RichTextWorld::kUnitsPerFontSize : 1.0f;
    for (const GlyphQuad& q : *quads) {
      GpuVertex v[4];
      const float x0 = rect.x + q.rect.x * scale, y0 = rect.y + q.rect.y * scale;
      const float x1 = x0 + q.rect.width * scale, y1 = y0 + q.rect.height * scale;
      const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
      const Vector2 uvs[4] = {{q.uv.xMin(), q.uv.yMin()},
                              {q.uv.xMax(), q.uv.yMin()},
                              {q.uv.xMax(), q.uv.yMax()},
                              {q.uv.xMin(), q.uv.yMax()}};
      const Color c = q.color * multiply;
      for (int k = 0; k < 4; ++k) {
        v[k].position = model.MultiplyPoint3x4(corners[k]);
        v[k].uv = uvs[k];
        v[k].color = c;
      }
      batch_->AddQuad(v[0], v[1], v[2], v[3]);
    }
    return;
  }

  g.PopulateMesh(mesh_);
  if (mesh_.currentIndexCount() == 0) return;
  Ref<Texture> texture = g.mainTexture();
  if (texture) d.texture = resources_.TextureFor(texture.get());
  if (texture || d.texture == 0) d.mainTexST = Vector4(1, 1, 0, 0);
  // A material's own shading (a cross-fade) stays; the UI has no lighting.
  if (!custom || d.shading == GpuShading::Lit) d.shading = GpuShading::Unlit;
  if (batch_->commands.empty() || !SameState(batch_->commands.back().draw, d)) batch_->Begin(d);
  const auto base = static_cast<std::uint32_t>(batch_->vertices.size());
  for (const UIVertex& u : mesh_.vertices()) {
    GpuVertex v;
    v.position = model.MultiplyPoint3x4(u.position);
    v.uv = u.uv0;
    v.color = static_cast<Color>(u.color) * multiply;
    batch_->AddVertex(v);
  }
  const auto& idx = mesh_.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
    batch_->AddTriangle(base + static_cast<std::uint32_t>(idx[i]), base + static_cast<std::uint32_t>(idx[i + 1]),
                       base + static_cast<std::uint32_t>(idx[i + 2]));
}

const std::vector<GlyphQuad>* CanvasRenderer::TextQuads(Graphic& g, const Matrix4x4& model, Rect& rect, bool world) {
  auto* text = dynamic_cast<Text*>(&g);
  auto* rich = text ? nullptr : dynamic_cast<RichTextBase*>(&g);
  if (!text && !rich) return nullptr;
  static const std::vector<GlyphQuad> kNone;
  // Without pixels to show, glyphs are not worth rasterising.
  if (!resources_.device().drawsPixels()) return &kNone;
  rect = g.GetPixelAdjustedRect();
  Ref<Font> fontRef = text ? text->font() : rich->font();
  if (!fontRef) fontRef = Font::Default();
  const Font* font = fontRef.get();
  if (!font) return &kNone;
  const std::string& content = text ? text->text() : rich->text();
  // Layout units per rectangle unit: world texts use tenths of a unit.
  const float unit = world ? RichTextWorld::kUnitsPerFontSize : 1.0f;
  const float width = rect.width / unit, height = rect.height / unit;
  // Glyphs are rasterised at the size they cover on screen.
  float ppu = space_.rootScale * AxisLength(model, 1) / space_.rootUnitY * unit;
  if (!(ppu > 0) || !std::isfinite(ppu)) ppu = 1;
  ppu = std::round(ppu * 64.0f) / 64.0f;  // steady under tiny scale jitter
  GlyphAtlas& atlas = GlyphAtlas::Shared();

  TextEntry& e = texts_[g.GetInstanceID()];
  e.seen = true;
  if (e.dirty == g.dirtyVersion() && e.text == content && e.width == width && e.height == height &&
      e.pixelsPerUnit == ppu && e.atlasGeneration == atlas.generation() && e.font == font->GetInstanceID() &&
      e.rect.x == rect.x && e.rect.y == rect.y)
    return &e.quads;
  e.dirty = g.dirtyVersion();
  e.text = content;
  e.width = width;
  e.height = height;
  e.pixelsPerUnit = ppu;
  e.atlasGeneration = atlas.generation();
  e.font = font->GetInstanceID();
  e.rect = rect;
  ++layoutsMade_;

  runs_.clear();
  TextLayoutSettings s;
  s.width = width;
  s.height = height;
  s.pixelsPerUnit = ppu;
  if (text) {
    RichTextStyle base;
    base.color = text->color();
    base.size = static_cast<float>(text->fontSize());
    base.bold = text->fontStyle() == FontStyle::Bold || text->fontStyle() == FontStyle::BoldAndItalic;
    base.italic = text->fontStyle() == FontStyle::Italic || text->fontStyle() == FontStyle::BoldAndItalic;
    for (const RichTextRun& r : RichTextParser::Parse(content, base, text->supportRichText()))
      runs_.push_back(TextRunStyle{r.text, r.color, r.size, r.bold, r.italic});
    s.alignment = static_cast<int>(text->alignment());
    s.wrap = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
    s.truncate = text->verticalOverflow() == VerticalWrapMode::Truncate;
    s.lineSpacing = text->lineSpacing();
  } else {
    for (const RichTextRun& r : rich->GetRuns()) runs_.push_back(TextRunStyle{r.text, r.color, r.size, r.bold, r.italic});
    s.alignment = static_cast<int>(rich->alignment());
    // The rich-text package wraps words and lets lines run out of the rectangle.
    s.wrap = true;
    s.truncate = false;
  }
  TextLayoutResult result;
  result.quads.swap(e.quads);
  TextLayout::Layout(runs_, s, *font, atlas, result);
  e.quads.swap(result.quads);
  return &e.quads;
}

void CanvasRenderer::UpdateAtlas(std::size_t first) {
  const auto& commands = batch_->commands;
  for (std::size_t i = first; i < commands.size(); ++i)
    if (commands[i].draw.shading == GpuShading::AlphaTexture) {
      resources_.AtlasTexture(GlyphAtlas::Shared());
      return;
    }
}

}  // namespace engine
