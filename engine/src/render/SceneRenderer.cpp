#include "engine/src/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "engine/src/render/Frustum.h"
#include "engine/src/render/CanvasRenderer.h"
#include "engine/src/render/GpuResources.h"
#include "engine/src/render/MaterialState.h"
#include "engine/src/render/TerrainDrawer.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

ENGINE_TYPE(BlobShadow) {
  t.Base<engine::MonoBehaviour>()
      .Field("radius", &BlobShadow::radius)
      .Field("opacity", &BlobShadow::opacity)
      .Field("lift", &BlobShadow::lift);
}

namespace {

// Render textures report their own size to cameras that draw into them.
[[maybe_unused]] const bool kTargetSizes = [] {
  Camera::SetTargetSizeReader([](const Ref<RenderTexture>& rt, int& w, int& h) {
    if (!rt) return false;
    w = rt->width();
    h = rt->height();
    return true;
  });
  return true;
}();

struct Item {
  GpuHandle mesh = 0;
  int first = 0;
  int count = 0;
  GpuDraw draw;
  int queue = RenderQueue::Geometry;
  int sortingOrder = 0;
  float distance = 0;
  int sequence = 0;
};

// Which image-effect types draw their destination; learnt from their first call.
std::unordered_map<std::type_index, bool>& EffectTypes() {
  static std::unordered_map<std::type_index, bool> known;
  return known;
}

}  // namespace

int SceneRenderer::ScreenWidth() { return Screen::width(); }
int SceneRenderer::ScreenHeight() { return Screen::height(); }

void SceneRenderer::DrawCameras() {
  std::vector<Ref<Camera>> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
  int index = 0;
  for (const Ref<Camera>& cam : cameras) {
    if (!cam) continue;
    World::Guard([&] { DrawCamera(*cam, index++); });
  }
}

void SceneRenderer::DrawCamera(Camera& cam, int cameraIndex) {
  RenderDevice& device = system_.device();
  GpuResources& res = system_.resources();
  // The camera's final target, and the picture it draws into first when image effects
  // sit on its object.
  RenderTexture* finalTarget = cam.targetTexture().get();
  std::vector<MonoBehaviour*> effects;
  for (const Ref<MonoBehaviour>& mb : cam.gameObject()->GetComponents<MonoBehaviour>()) {
    if (!mb || !mb->isActiveAndEnabled()) continue;
    const MonoBehaviour& effect = *mb;
    auto known = EffectTypes().find(typeid(effect));
    if (known != EffectTypes().end() && !known->second) continue;
    effects.push_back(mb.get());
  }
  const Rect pr = cam.pixelRect();
  if (pr.width < 1 || pr.height < 1) return;
  Ref<RenderTexture> source;
  if (!effects.empty()) {
    int w = finalTarget ? finalTarget->width() : device.screenWidth();
    int h = finalTarget ? finalTarget->height() : device.screenHeight();
    source = RenderTexture::GetTemporary(w, h, 24);
  }
  RenderTexture* drawTarget = source ? source.get() : finalTarget;
  GpuHandle target = drawTarget ? res.TargetFor(*drawTarget) : 0;
  device.SetTarget(target);
  const int vx = SaturatingCast<int>(std::round(pr.x)), vy = SaturatingCast<int>(std::round(pr.y));
  const int vw = SaturatingCast<int>(std::round(pr.width)), vh = SaturatingCast<int>(std::round(pr.height));
  device.SetViewport(vx, vy, vw, vh);
  switch (cam.clearFlags()) {
    case CameraClearFlags::Skybox: device.Clear(true, RenderSettings::skyColor(), true); break;
    case CameraClearFlags::SolidColor: device.Clear(true, cam.backgroundColor(), true); break;
    case CameraClearFlags::Depth: device.Clear(false, Color(), true); break;
    case CameraClearFlags::Nothing: break;
  }
  GpuLighting light;
  light.direction = RenderSettings::sunDirection();
  light.color = RenderSettings::sunColor();
  light.ambient = RenderSettings::ambientLight();
  device.SetLighting(light);
  DrawScene(cam, cameraIndex);

  if (source) {
    // The chain: each effect reads the previous picture; the last writes the final target.
    RenderTexture* current = source.get();
    std::vector<Ref<RenderTexture>> temps;
    for (std::size_t i = 0; i < effects.size(); ++i) {
      MonoBehaviour* fx = effects[i];
      const bool last = i + 1 == effects.size();
      Ref<RenderTexture> next;
      if (!last) {
        next = RenderTexture::GetTemporary(current->width(), current->height(), 0);
        temps.push_back(next);
      }
      RenderTexture* dst = last ? finalTarget : next.get();
      const int before = blitCount_;
      SceneRenderer* saved = active_;
      active_ = this;
      finalTarget_ = finalTarget;
      World::Guard([&] { fx->OnRenderImage(*current, dst); });
      active_ = saved;
      bool wrote = blitCount_ != before;
      auto [it, inserted] = EffectTypes().emplace(typeid(*fx), wrote);
      if (!inserted && wrote) it->second = true;
      // A script that drew nothing passes the picture on unchanged.
      if (!wrote) Blit(*current, dst, nullptr);
      current = dst ? dst : current;
    }
    for (auto& t : temps) RenderTexture::ReleaseTemporary(t);
    RenderTexture::ReleaseTemporary(source);
  }
}

SceneRenderer* SceneRenderer::active_ = nullptr;

void SceneRenderer::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
  ++blitCount_;
  RenderDevice& device = system_.device();
  GpuResources& res = system_.resources();
  GpuHandle src = res.TextureFor(&source);
  RenderTexture* dst = destination ? destination : finalTarget_;
  GpuHandle target = dst ? res.TargetFor(*dst) : 0;
  device.SetTarget(target);
  if (!dst) device.SetViewport(0, 0, device.screenWidth(), device.screenHeight());
  GpuDraw d;
  int queue = 0;
  if (material) MaterialState::Fill(*material, res, d, queue);
  d.texture = src;
  d.mainTexST = Vector4(1, 1, 0, 0);
  d.blend = GpuBlend::Opaque;
  if (material && d.shading == GpuShading::Halo) d.blend = GpuBlend::Opaque;
  d.cull = GpuCull::Off;
  d.depthTest = false;
  d.depthWrite = false;
  d.model = Matrix4x4::identity;
  d.viewProjection = Matrix4x4::identity;
  DrawBatch batch;
  batch.Begin(d);
  GpuVertex a, b, c, e;
  a.position = Vector3(-1, -1, 0);
  a.uv = Vector2(0, 0);
  b.position = Vector3(1, -1, 0);
  b.uv = Vector2(1, 0);
  c.position = Vector3(1, 1, 0);
  c.uv = Vector2(1, 1);
  e.position = Vector3(-1, 1, 0);
  e.uv = Vector2(0, 1);
  batch.AddQuad(a, b, c, e);
  batch.Flush(res, 90 + (blitCount_ % 8));
}

void SceneRenderer::DrawScene(Camera& cam, int cameraIndex) {
  RenderDevice& device = system_.device();
  GpuResources& res = system_.resources();
  const Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const Frustum frustum(vp);
  const Transform& ct = cam.gameObject()->transformRef();
  const Vector3 camPos = ct.position();
  const Vector3 camRight = ct.rotation() * Vector3(1, 0, 0);
  const Vector3 camUp = ct.rotation() * Vector3(0, 1, 0);
  const Vector3 camForward = ct.rotation() * Vector3(0, 0, 1);
  const int mask = cam.cullingMask();
  auto inMask = [&](const GameObject& go) { return (mask & (1 << (go.layer() & 31))) != 0; };

  // Terrains first: they cover most of the screen and fill the depth buffer early.
  const bool sync = system_.gpuTimings();
  if (sync) device.Finish();
  auto t0 = std::chrono::steady_clock::now();
  for (const Ref<Terrain>& terrain : Terrain::activeTerrains()) {
    if (!terrain || !inMask(*terrain->gameObject().get())) continue;
    World::Guard([&] { res.terrains().Draw(*terrain, vp, camPos, frustum); });
  }
  if (sync) device.Finish();
  terrainMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

  std::vector<Item> opaque, transparent;
  DrawBatch dynamic;
  int sequence = 0;
  auto push = [&](Item it) {
    it.sequence = sequence++;
    if (it.queue >= RenderQueue::AlphaTest + 50 || it.draw.blend != GpuBlend::Opaque) transparent.push_back(it);
    else opaque.push_back(it);
  };
  const GpuHandle stream = res.StreamMesh(1 + cameraIndex);
  auto dynamicItem = [&](const GpuDraw& d, int queue, int order, const Vector3& at, auto&& build) {
    const int first = static_cast<int>(dynamic.indices.size());
    build();
    const int count = static_cast<int>(dynamic.indices.size()) - first;
    if (count <= 0) return;
    Item it;
    it.mesh = stream;
    it.first = first;
    it.count = count;
    it.draw = d;
    it.queue = queue;
    it.sortingOrder = order;
    Vector3 dv = at - camPos;
    it.distance = dv.x * camForward.x + dv.y * camForward.y + dv.z * camForward.z;
    push(it);
  };

  RendererRegistry* registry = World::Require().FindSystem<RendererRegistry>();
  std::vector<Ref<Renderer>> renderers = registry ? registry->Live() : std::vector<Ref<Renderer>>{};
  for (const Ref<Renderer>& rref : renderers) {
    Renderer* r = rref.get();
    if (!r || !r->isActiveAndEnabled()) continue;
    const GameObject& go = *r->owner();
    if (!inMask(go)) continue;
    const Bounds bounds = r->bounds();
    const auto* particles = dynamic_cast<ParticleSystemRenderer*>(r);
    if (!particles && !frustum.Visible(bounds)) continue;
    std::vector<Ref<Material>> materials = r->sharedMaterials();
    const Transform& tr = go.transformRef();
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      Ref<MeshFilter> mf = go.GetComponent<MeshFilter>();
      Ref<Mesh> mesh = mf ? mf->sharedMesh() : Ref<Mesh>();
      if (!mesh) continue;
      const GpuResources::MeshCopy* copy = res.MeshFor(*mesh);
      if (!copy) continue;
      const Matrix4x4 model = tr.localToWorldMatrix();
      const Vector3 center = bounds.center - camPos;
      const float dist = center.x * camForward.x + center.y * camForward.y + center.z * camForward.z;
      const int subs = static_cast<int>(copy->start.size());
      const int drawn = std::max(subs, static_cast<int>(materials.size()));
      for (int i = 0; i < drawn && i < static_cast<int>(materials.size()); ++i) {
        const Material* m = materials[i].get();
        if (!m) continue;
        const int sub = std::min(i, subs - 1);
        Item it;
        it.mesh = copy->mesh;
        it.first = copy->start[sub];
        it.count = copy->count[sub];
        MaterialState::Fill(*m, res, it.draw, it.queue);
        it.draw.model = model;
        it.draw.viewProjection = vp;
        it.sortingOrder = r->sortingOrder();
        it.distance = dist;
        push(it);
      }
      (void)mr;
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
      Ref<Sprite> sprite = sr->sprite();
      if (!sprite || !sprite->texture()) continue;
      const Material* m = materials.empty() ? nullptr : materials[0].get();
      GpuDraw d;
      int queue = RenderQueue::Transparent;
      if (m) MaterialState::Fill(*m, res, d, queue);
      d.texture = res.TextureFor(sprite->texture().get());
      d.mainTexST = Vector4(1, 1, 0, 0);
      d.color = d.color * sr->color();
      d.blend = GpuBlend::Alpha;
      d.cull = GpuCull::Off;
      d.depthWrite = false;
      d.viewProjection = vp;
      dynamicItem(d, queue, r->sortingOrder(), tr.position(), [&] {
        const Rect rect = sprite->rect();
        const float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
        const float ppu = sprite->pixelsPerUnit();
        const float w = rect.width / ppu, h = rect.height / ppu;
        const float x0 = -sprite->pivot().x * w, y0 = -sprite->pivot().y * h;
        float u0 = rect.x / tw, v0 = rect.y / th, u1 = (rect.x + rect.width) / tw, v1 = (rect.y + rect.height) / th;
        if (sr->flipX()) std::swap(u0, u1);
        if (sr->flipY()) std::swap(v0, v1);
        const Matrix4x4 model = tr.localToWorldMatrix();
        GpuVertex q[4];
        const Vector3 corners[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
        const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int k = 0; k < 4; ++k) {
          q[k].position = model.MultiplyPoint3x4(corners[k]);
          q[k].uv = uvs[k];
        }
        dynamic.AddQuad(q[0], q[1], q[2], q[3]);
      });
    } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
      if (lr->positionCount() < 2 || materials.empty() || !materials[0]) continue;
      GpuDraw d;
      int queue = 0;
      MaterialState::Fill(*materials[0], res, d, queue);
      d.viewProjection = vp;
      d.cull = GpuCull::Off;
      if (d.blend == GpuBlend::Opaque) d.blend = GpuBlend::Alpha;
      d.depthWrite = false;
      dynamicItem(d, std::max(queue, int(RenderQueue::Transparent)), r->sortingOrder(), bounds.center,
                  [&] { BuildLine(*lr, camPos, dynamic); });
    } else if (particles) {
      Ref<ParticleSystem> ps = go.GetComponent<ParticleSystem>();
      if (!ps || ps->particleCount() == 0 || materials.empty() || !materials[0]) continue;
      GpuDraw d;
      int queue = 0;
      MaterialState::Fill(*materials[0], res, d, queue);
      d.viewProjection = vp;
      d.cull = GpuCull::Off;
      d.depthWrite = false;
      if (d.blend == GpuBlend::Opaque) d.blend = GpuBlend::Alpha;
      // Without a texture a particle is a soft round puff, not a square.
      if (d.texture == 0 && d.shading == GpuShading::Unlit) d.shading = GpuShading::SoftDisc;
      const bool local = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
      const Matrix4x4 model = local ? tr.localToWorldMatrix() : Matrix4x4::identity;
      dynamicItem(d, std::max(queue, int(RenderQueue::Transparent)), r->sortingOrder(), tr.position(), [&] {
        for (const auto& p : ps->particles()) {
          const Vector3 c = model.MultiplyPoint3x4(p.position);
          const float s = p.size * 0.5f;
          const Vector3 rx = camRight * s, uy = camUp * s;
          GpuVertex q[4];
          q[0].position = c - rx - uy;
          q[1].position = c + rx - uy;
          q[2].position = c + rx + uy;
          q[3].position = c - rx + uy;
          const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
          for (int k = 0; k < 4; ++k) {
            q[k].uv = uvs[k];
            q[k].color = p.color;
          }
          dynamic.AddQuad(q[0], q[1], q[2], q[3]);
        }
      });
    }
  }

  // Blob shadows: a disc on the ground under each one.
  for (BlobShadow* shadow : BlobShadows()) {
    const GameObject& go = *shadow->owner();
    if (!inMask(go)) continue;
    Vector3 p = go.transformRef().position();
    float ground = p.y;
    if (Ref<Terrain> t = Terrain::activeTerrain()) ground = t->SampleHeight(p) + t->GetPosition().y;
    GpuDraw d;
    d.shading = GpuShading::BlobShadow;
    d.color = Color(1, 1, 1, Mathf::Clamp01(shadow->opacity));
    d.blend = GpuBlend::Alpha;
    d.cull = GpuCull::Off;
    d.depthWrite = false;
    d.viewProjection = vp;
    const float rad = shadow->radius;
    const float y = ground + shadow->lift;
    dynamicItem(d, RenderQueue::Transparent - 1, -1000, Vector3(p.x, y, p.z), [&] {
      GpuVertex q[4];
      const float xs[4] = {-rad, rad, rad, -rad}, zs[4] = {-rad, -rad, rad, rad};
      const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k) {
        q[k].position = Vector3(p.x + xs[k], y, p.z + zs[k]);
        q[k].uv = uvs[k];
      }
      dynamic.AddQuad(q[0], q[1], q[2], q[3]);
    });
  }

  if (!dynamic.indices.empty()) {
    const int n = static_cast<int>(dynamic.vertices.size());
    device.UploadVertices(stream, n, 0, n, dynamic.vertices.data());
    device.UploadIndices(stream, static_cast<int>(dynamic.indices.size()), dynamic.indices.data());
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance < b.distance;
  });
  std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
  for (const Item& it : opaque) device.Draw(it.mesh, it.first, it.count, it.draw);
  for (const Item& it : transparent) device.Draw(it.mesh, it.first, it.count, it.draw);
  // Camera and world canvases, and world texts, over the scene of this camera.
  system_.canvases().DrawInCamera(cam, vp, 60 + cameraIndex % 20);
}

void SceneRenderer::BuildLine(const LineRenderer& lr, const Vector3& camPos, DrawBatch& out) {
  const auto& pts = lr.positions();
  const int n = static_cast<int>(pts.size());
  const Matrix4x4 model = lr.useWorldSpace() ? Matrix4x4::identity : lr.owner()->transformRef().localToWorldMatrix();
  std::vector<Vector3> world(pts.size());
  for (int i = 0; i < n; ++i) world[i] = model.MultiplyPoint3x4(pts[i]);
  std::uint32_t prevA = 0, prevB = 0;
  for (int i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    const Vector3 dir = i + 1 < n ? world[i + 1] - world[i] : world[i] - world[i - 1];
    const Vector3 toCam = camPos - world[i];
    Vector3 side = Vector3::Cross(dir, toCam);
    const float len = side.magnitude();
    side = len > 1e-6f ? side / len : Vector3(1, 0, 0);
    const float half = Mathf::Lerp(lr.startWidth(), lr.endWidth(), t) * lr.widthMultiplier() * 0.5f;
    const Color c = Color::Lerp(lr.startColor(), lr.endColor(), t);
    GpuVertex a, b;
    a.position = world[i] - side * half;
    b.position = world[i] + side * half;
    a.uv = Vector2(t, 0);
    b.uv = Vector2(t, 1);
    a.color = b.color = c;
    std::uint32_t ia = out.AddVertex(a), ib = out.AddVertex(b);
    if (i > 0) {
      out.AddTriangle(prevA, ia, ib);
      out.AddTriangle(prevA, ib, prevB);
    }
    prevA = ia;
    prevB = ib;
  }
}

std::vector<BlobShadow*> SceneRenderer::BlobShadows() {
  std::vector<BlobShadow*> out;
  for (const Ref<BlobShadow>& s : Object::FindObjectsOfType<BlobShadow>())
    if (s && s->isActiveAndEnabled()) out.push_back(s.get());
  return out;
}

void Graphics::Blit(const Ref<Texture>& source, RenderTexture* destination) {
  if (source) Blit(*source, destination, nullptr);
}
void Graphics::Blit(const Ref<Texture>& source, RenderTexture* destination, const Ref<Material>& material) {
  if (source) Blit(*source, destination, material.get());
}
void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
  if (SceneRenderer::active_) {
    SceneRenderer::active_->Blit(source, destination, material);
    return;
  }
  // Outside a camera's effect chain: draw with the world's render system directly.
  World* w = World::Current();
  if (!w) return;
  SceneRenderer scene(w->GetSystem<RenderSystem>());
  scene.Blit(source, destination, material);
}

}  // namespace engine
