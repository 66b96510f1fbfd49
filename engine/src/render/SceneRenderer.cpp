#include "engine/src/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/screen/Screen.h"
#include "engine/src/render/DrawCollector.h"
#include "engine/src/render/DrawCollectorSet.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/GpuResources.h"
#include "engine/src/render/MaterialState.h"

namespace engine {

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

// Which image-effect types draw their destination; learnt from their first call.
std::unordered_map<std::type_index, bool>& EffectTypes() {
  static std::unordered_map<std::type_index, bool> known;
  return known;
}

// The cameras being drawn now, outermost first: a camera drawn again from inside its own
// drawing (its image effect rendering it) would never end.
std::vector<const Camera*>& CamerasDrawing() {
  static std::vector<const Camera*> drawing;
  return drawing;
}

struct DrawingCamera {
  explicit DrawingCamera(const Camera& cam) { CamerasDrawing().push_back(&cam); }
  ~DrawingCamera() { CamerasDrawing().pop_back(); }
  DrawingCamera(const DrawingCamera&) = delete;
  DrawingCamera& operator=(const DrawingCamera&) = delete;
};

struct ReplacementScope {
  ReplacementScope(DrawList& list, const GpuDraw* state) : list_(list) { list_.SetReplacement(state); }
  ~ReplacementScope() { list_.SetReplacement(nullptr); }
  ReplacementScope(const ReplacementScope&) = delete;
  ReplacementScope& operator=(const ReplacementScope&) = delete;
  DrawList& list_;
};

// The draw state of a material of the replacement shader with its defaults (one material
// per shader, kept like the shaders themselves for the whole process).
GpuDraw ReplacementState(const Shader& shader, GpuResources& res) {
  static auto* materials = new std::unordered_map<const Shader*, Material*>();
  Material*& m = (*materials)[&shader];
  if (!m) {
    m = new Material(Ref<Shader>(const_cast<Shader*>(&shader)));
    m->hideFlags = HideFlags::HideAndDontSave;
  }
  GpuDraw d;
  int queue = 0;
  MaterialState::Fill(*m, res, d, queue);
  return d;
}

// Stream slots of cameras drawn on demand, apart from those of the frame's cameras.
constexpr int kOnDemandCameraIndex = 30;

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

void SceneRenderer::DrawCameraNow(Camera& cam) {
  World::Guard([&] { DrawCamera(cam, 0); });
}

void SceneRenderer::DrawCamera(Camera& cam, int cameraIndex, const GpuDraw* replacement, bool withEffects,
                               bool objects) {
  RenderDevice& device = system_.device();
  GpuResources& res = system_.resources();
  DrawingCamera drawing(cam);
  // The camera's final target, and the picture it draws into first when image effects
  // sit on its object.
  RenderTexture* finalTarget = cam.targetTexture().get();
  std::vector<MonoBehaviour*> effects;
  for (const Ref<MonoBehaviour>& mb : cam.gameObject()->GetComponents<MonoBehaviour>()) {
    if (!withEffects) break;
    if (!mb || !mb->isActiveAndEnabled()) continue;
    const MonoBehaviour& effect = *mb;
    auto known = EffectTypes().find(typeid(effect));
    if (known != EffectTypes().end() && !known->second) continue;
    effects.push_back(mb.get());
  }
  const Rect pr = cam.pixelRect();
  if (pr.width < 1 || pr.height < 1) return;
  const int vx = SaturatingCast<int>(std::round(pr.x)), vy = SaturatingCast<int>(std::round(pr.y));
  const int vw = SaturatingCast<int>(std::round(pr.width)), vh = SaturatingCast<int>(std::round(pr.height));
  if (vw < 1 || vh < 1) return;
  // With image effects the camera draws a picture of its viewport's size, which the last
  // effect puts back into the viewport of the final target.
  Ref<RenderTexture> source;
  if (!effects.empty()) source = RenderTexture::GetTemporary(vw, vh, 24);
  RenderTexture* drawTarget = source ? source.get() : finalTarget;
  GpuHandle target = drawTarget ? res.TargetFor(*drawTarget) : 0;
  device.SetTarget(target);
  if (source) device.SetViewport(0, 0, vw, vh);
  else device.SetViewport(vx, vy, vw, vh);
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
  if (objects) {
    ReplacementScope replaced(system_.drawList(), replacement);
    DrawScene(cam, cameraIndex);
  }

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
      finalViewport_ = {vx, vy, vw, vh};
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

void SceneRenderer::RenderNow(Camera& cam, const Shader* replacement, std::string_view replacementTag) {
  const auto& drawing = CamerasDrawing();
  if (std::find(drawing.begin(), drawing.end(), &cam) != drawing.end()) {
    Debug::LogError("Camera.Render: '" + cam.owner()->name() + "' is being drawn already");
    return;
  }
  RenderSystem& system = cam.owner()->world().GetSystem<RenderSystem>();
  SceneRenderer scene(system);
  GpuDraw state;
  if (replacement) state = ReplacementState(*replacement, system.resources());
  // No shader carries tags, so a replacement that names one matches no object.
  const bool objects = !replacement || replacementTag.empty();
  SceneRenderer* saved = active_;
  DrawnArea drawn;
  scene.drawn_ = &drawn;
  cam.renderedRect_ = Rect(0, 0, 0, 0);
  scene.DrawCamera(cam, kOnDemandCameraIndex, replacement ? &state : nullptr, false, objects);
  active_ = saved;
  if (drawn.any) {
    const float x0 = std::clamp(drawn.x0, 0.0f, 1.0f), y0 = std::clamp(drawn.y0, 0.0f, 1.0f);
    const float x1 = std::clamp(drawn.x1, 0.0f, 1.0f), y1 = std::clamp(drawn.y1, 0.0f, 1.0f);
    // A box of no size still drew a pixel or so.
    if (x1 >= x0 && y1 >= y0) cam.renderedRect_ = Rect(x0, y0, std::max(x1 - x0, 1e-6f), std::max(y1 - y0, 1e-6f));
  }
}

void SceneRenderer::Blit(const Texture& source, RenderTexture* destination, const Material* material,
                         const Rect* region) {
  ++blitCount_;
  RenderDevice& device = system_.device();
  GpuResources& res = system_.resources();
  GpuHandle src = res.TextureFor(&source);
  RenderTexture* dst = destination ? destination : finalTarget_;
  GpuHandle target = dst ? res.TargetFor(*dst) : 0;
  device.SetTarget(target);
  // The camera's final target is drawn in the camera's viewport; any other target whole.
  if (!destination && finalViewport_[2] > 0)
    device.SetViewport(finalViewport_[0], finalViewport_[1], finalViewport_[2], finalViewport_[3]);
  else if (!dst)
    device.SetViewport(0, 0, device.screenWidth(), device.screenHeight());
  // What the blit covers, in target pixels.
  int x = 0, y = 0, w = dst ? dst->width() : device.screenWidth(), h = dst ? dst->height() : device.screenHeight();
  if (!destination && finalViewport_[2] > 0) {
    x = finalViewport_[0];
    y = finalViewport_[1];
    w = finalViewport_[2];
    h = finalViewport_[3];
  }
  // A plain copy between targets needs no drawing.
  if (!material && !region) {
    if (const auto* rt = dynamic_cast<const RenderTexture*>(&source))
      if (device.CopyTarget(res.TargetFor(*rt), target, x, y, w, h)) return;
  }
  GpuDraw d;
  int queue = 0;
  // The material's shader decides how the copy meets what the target holds; a plain
  // copy replaces it.
  if (material) MaterialState::Fill(*material, res, d, queue);
  else d.blend = GpuBlend::Opaque;
  d.texture = src;
  d.mainTexST = Vector4(1, 1, 0, 0);
  d.cull = GpuCull::Off;
  d.depthTest = false;
  d.depthWrite = false;
  d.model = Matrix4x4::identity;
  d.viewProjection = Matrix4x4::identity;
  if (region) {
    // Whole pixels around the part asked for; nothing when it has no area.
    const double fx0 = std::clamp(static_cast<double>(region->x), 0.0, 1.0);
    const double fy0 = std::clamp(static_cast<double>(region->y), 0.0, 1.0);
    const double fx1 = std::clamp(static_cast<double>(region->x) + region->width, 0.0, 1.0);
    const double fy1 = std::clamp(static_cast<double>(region->y) + region->height, 0.0, 1.0);
    if (!(fx1 > fx0) || !(fy1 > fy0)) return;
    const int x0 = SaturatingCast<int>(std::floor(fx0 * w)), y0 = SaturatingCast<int>(std::floor(fy0 * h));
    const int x1 = SaturatingCast<int>(std::ceil(fx1 * w)), y1 = SaturatingCast<int>(std::ceil(fy1 * h));
    d.scissorX = x + x0;
    d.scissorY = y + y0;
    d.scissorW = std::max(1, x1 - x0);
    d.scissorH = std::max(1, y1 - y0);
  }
  device.Draw(res.FullScreenTriangle(), 0, 3, d);
}

void SceneRenderer::DrawScene(Camera& cam, int cameraIndex) {
  DrawList& list = system_.drawList();
  const DrawPass pass = CameraPass(cam, cameraIndex);
  DrawGround(pass, list);
  list.Clear();
  CollectRenderers(pass, list);
  Collect(pass, list);
  list.Draw(system_.resources(), 1 + cameraIndex, 60 + cameraIndex % 20);
}

DrawPass SceneRenderer::CameraPass(const Camera& cam, int cameraIndex) const {
  DrawPass pass;
  pass.kind = DrawPass::Kind::Scene;
  pass.camera = &cam;
  pass.cameraIndex = cameraIndex;
  pass.viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
  pass.frustum = Frustum(pass.viewProjection);
  const Transform& ct = cam.owner()->transformRef();
  pass.position = ct.position();
  pass.right = ct.rotation() * Vector3(1, 0, 0);
  pass.up = ct.rotation() * Vector3(0, 1, 0);
  pass.forward = ct.rotation() * Vector3(0, 0, 1);
  pass.cullingMask = cam.cullingMask();
  pass.width = system_.device().screenWidth();
  pass.height = system_.device().screenHeight();
  pass.collectors = &system_.collectors();
  return pass;
}

void SceneRenderer::DrawGround(DrawPass pass, DrawList& list) {
  pass.kind = DrawPass::Kind::Ground;
  RenderDevice& device = system_.device();
  // Only the frame's cameras count towards the frame's terrain time.
  const bool sync = system_.gpuTimings() && !drawn_;
  if (sync) device.Finish();
  const auto start = std::chrono::steady_clock::now();
  list.Clear();
  Collect(pass, list);
  list.Draw(system_.resources(), 1 + pass.cameraIndex, 60 + pass.cameraIndex % 20);
  if (sync) device.Finish();
  terrainMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SceneRenderer::CollectRenderers(const DrawPass& pass, DrawList& list) {
  RendererRegistry* registry = system_.world().FindSystem<RendererRegistry>();
  if (!registry) return;
  DrawCollectorSet& collectors = system_.collectors();
  for (const Ref<Renderer>& ref : registry->Live()) {
    Renderer* r = ref.get();
    if (!r || !r->isActiveAndEnabled() || !pass.InMask(r->owner()->layer())) continue;
    // One faulty renderer is logged and left out, not the rest of the scene.
    DrawCollector* kind = collectors.KindOf(*r);
    if (!kind) continue;
    const std::size_t before = list.size();
    World::Guard([&] { kind->CollectRenderer(*r, pass, list); });
    if (drawn_ && list.size() != before) NoteDrawn(pass, *r);
  }
}

void SceneRenderer::Collect(const DrawPass& pass, DrawList& list) {
  const std::size_t before = list.size();
  for (DrawCollector* c : system_.collectors().all()) World::Guard([&] { c->Collect(pass, list); });
  if (drawn_ && list.size() != before) drawn_->Whole();
}

void SceneRenderer::NoteDrawn(const DrawPass& pass, const Renderer& r) {
  const Bounds b = r.bounds();
  const Vector3 mn = b.min(), mx = b.max();
  for (int i = 0; i < 8; ++i) {
    const Vector3 p(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
    const Vector4 c = pass.viewProjection * Vector4(p.x, p.y, p.z, 1);
    // A corner at or behind the eye has no place on the screen: take the whole of it.
    if (!(c.w > 1e-6f)) {
      drawn_->Whole();
      return;
    }
    const float x = (c.x / c.w + 1) * 0.5f, y = (c.y / c.w + 1) * 0.5f;
    drawn_->any = true;
    drawn_->x0 = std::min(drawn_->x0, x);
    drawn_->y0 = std::min(drawn_->y0, y);
    drawn_->x1 = std::max(drawn_->x1, x);
    drawn_->y1 = std::max(drawn_->y1, y);
  }
}

void SceneRenderer::DrawScreen(DrawPass::Kind kind, int slot) {
  RenderDevice& device = system_.device();
  DrawPass pass;
  pass.kind = kind;
  pass.width = device.screenWidth();
  pass.height = device.screenHeight();
  pass.collectors = &system_.collectors();
  DrawList& list = system_.drawList();
  list.Clear();
  Collect(pass, list);
  if (list.empty()) return;
  device.SetTarget(0);
  device.SetViewport(0, 0, pass.width, pass.height);
  list.Draw(system_.resources(), slot, slot);
}

void Graphics::Blit(const Ref<Texture>& source, RenderTexture* destination) {
  if (source) Blit(*source, destination, nullptr);
}
void Graphics::Blit(const Ref<Texture>& source, RenderTexture* destination, const Ref<Material>& material) {
  if (source) Blit(*source, destination, material.get());
}
namespace {

void BlitIn(const Texture& source, RenderTexture* destination, const Material* material, const Rect* region) {
  if (SceneRenderer::active_) {
    SceneRenderer::active_->Blit(source, destination, material, region);
    return;
  }
  // Outside a camera's effect chain: draw with the world's render system directly.
  World* w = World::Find("Graphics.Blit");
  if (!w) return;
  SceneRenderer scene(w->GetSystem<RenderSystem>());
  scene.Blit(source, destination, material, region);
}

}  // namespace

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
  BlitIn(source, destination, material, nullptr);
}
void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material, const Rect& region) {
  BlitIn(source, destination, material, &region);
}

}  // namespace engine
