#include "engine/render/RenderSystem.h"

#include <chrono>

#include "engine/base/Debug.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/imgui/GUI.h"
#include "engine/io/File.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/src/render/CanvasRenderer.h"
#include "engine/src/render/GpuResources.h"
#include "engine/src/render/ImageCodec.h"
#include "engine/src/render/SceneRenderer.h"

namespace engine {

namespace {

RenderDevice* installedDevice = nullptr;
RenderSystem* readbackOwner = nullptr;

enum StreamSlot { kGuiSlot = 0 };

}  // namespace

void RenderSystem::SetDefaultDevice(RenderDevice* device) { installedDevice = device; }
RenderDevice* RenderSystem::defaultDevice() { return installedDevice; }

RenderSystem::RenderSystem() {
  device_ = installedDevice;
  if (!device_) {
    nullDevice_ = CreateNullRenderDevice();
    device_ = nullDevice_.get();
  }
  resources_ = std::make_unique<GpuResources>(*device_);
  canvases_ = std::make_unique<CanvasRenderer>(*resources_);
  if (device_->drawsPixels()) {
    // Texture2D::ReadPixels and friends read the device's targets from now on.
    readbackOwner = this;
    RenderTexture::Readback r;
    r.size = [](const RenderTexture* target, int& w, int& h) {
      if (!readbackOwner) return false;
      if (!target) {
        w = readbackOwner->device_->screenWidth();
        h = readbackOwner->device_->screenHeight();
        return w > 0 && h > 0;
      }
      w = target->width();
      h = target->height();
      return true;
    };
    r.read = [](const RenderTexture* target, int x, int y, int w, int h, Color32* out) {
      if (!readbackOwner) return;
      GpuHandle t = target ? readbackOwner->resources_->TargetFor(*target) : 0;
      readbackOwner->device_->ReadPixels(t, x, y, w, h, out);
    };
    RenderTexture::SetReadback(std::move(r));
  }
}

RenderSystem::~RenderSystem() {
  if (readbackOwner == this) {
    readbackOwner = nullptr;
    RenderTexture::SetReadback({});
  }
  canvases_.reset();
  resources_.reset();
}

void RenderSystem::SetScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

int RenderSystem::screenWidth() const { return width_ > 0 ? width_ : SceneRenderer::ScreenWidth(); }
int RenderSystem::screenHeight() const { return height_ > 0 ? height_ : SceneRenderer::ScreenHeight(); }

void RenderSystem::Render() {
  if (gpuTimings_) device_->Finish();
  auto start = std::chrono::steady_clock::now();
  GlyphAtlas::Shared().CollectIfFull();
  device_->BeginFrame(screenWidth(), screenHeight());
  frameBegun_ = true;
  device_->Clear(true, Color(0, 0, 0, 1), true);
  SceneRenderer scene(*this);
  scene.DrawCameras();
  scene.DrawOverlayCanvases();
  if (gpuTimings_) device_->Finish();
  timings_.terrain = scene.terrainMilliseconds();
  timings_.frame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::GUI() {
  if (!frameBegun_) return;
  auto start = std::chrono::steady_clock::now();
  DrawGUI();
  if (gpuTimings_) device_->Finish();
  timings_.frame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::DrawGUI() {
  auto* recorder = World::Require().FindSystem<GUIRecorder>();
  if (!recorder || recorder->pending().empty()) return;
  const float w = static_cast<float>(device_->screenWidth()), h = static_cast<float>(device_->screenHeight());
  if (w <= 0 || h <= 0) return;
  device_->SetTarget(0);
  // Pixels with a top-left origin to clip space.
  Matrix4x4 proj = Matrix4x4::identity;
  proj.m00 = 2.0f / w;
  proj.m11 = -2.0f / h;
  proj.m03 = -1.0f;
  proj.m13 = 1.0f;
  DrawBatch batch;
  for (const GUIDrawCommand& c : recorder->pending()) {
    if (!c.texture) continue;
    GpuDraw d;
    d.viewProjection = proj;
    d.texture = resources_->TextureFor(c.texture.get());
    d.color = c.color;
    d.blend = c.alphaBlend ? GpuBlend::Alpha : GpuBlend::Opaque;
    d.cull = GpuCull::Off;
    d.depthTest = false;
    d.depthWrite = false;
    batch.Begin(d);
    const Rect& r = c.position;
    const Rect& uv = c.uv;
    GpuVertex a, b, cc, dd;
    a.position = Vector3(r.x, r.y + r.height, 0);
    a.uv = Vector2(uv.x, uv.y);
    b.position = Vector3(r.x + r.width, r.y + r.height, 0);
    b.uv = Vector2(uv.x + uv.width, uv.y);
    cc.position = Vector3(r.x + r.width, r.y, 0);
    cc.uv = Vector2(uv.x + uv.width, uv.y + uv.height);
    dd.position = Vector3(r.x, r.y, 0);
    dd.uv = Vector2(uv.x, uv.y + uv.height);
    batch.AddQuad(a, b, cc, dd);
  }
  batch.Flush(*resources_, kGuiSlot);
}

void RenderSystem::RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

void RenderSystem::ScheduleScreenshot(unsigned long long frame, std::string path) {
  scheduled_.emplace_back(frame, std::move(path));
}

bool RenderSystem::ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = device_->screenWidth();
  height = device_->screenHeight();
  if (width <= 0 || height <= 0) return false;
  rgba.assign(std::size_t(width) * height * 4, 0);
  return device_->ReadPixels(0, 0, 0, width, height, reinterpret_cast<Color32*>(rgba.data()));
}

void RenderSystem::EndOfFrame() {
  if (!scheduled_.empty()) {
    const unsigned long long frame = World::Require().time().frameCount;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
      if (it->first == frame) {
        screenshots_.push_back(std::move(it->second));
        it = scheduled_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (!screenshots_.empty()) {
    std::vector<std::string> paths;
    paths.swap(screenshots_);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadScreen(pixels, w, h)) {
      // No picture without a GPU: a black frame of the screen's size keeps callers going.
      w = std::max(1, screenWidth());
      h = std::max(1, screenHeight());
      pixels.assign(std::size_t(w) * h * 4, 0);
      for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    // PNG rows go top first.
    std::vector<std::uint8_t> rows(pixels.size());
    const std::size_t stride = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y)
      std::copy_n(pixels.data() + std::size_t(h - 1 - y) * stride, stride, rows.data() + std::size_t(y) * stride);
    std::vector<std::uint8_t> png = ImageCodec::EncodePng(w, h, 4, rows);
    for (const std::string& path : paths) {
      World::Guard([&] {
        if (png.empty()) throw InvalidOperationException("cannot encode the screenshot");
        File::WriteAllBytes(path, png);
      });
    }
  }
  frameBegun_ = false;
  canvases_->EndFrame();
  resources_->Sweep();
}

}  // namespace engine
