/*
 * Runs the drawing side of a frame against one RenderDevice. Render begins the device frame, draws
 * the cameras and then the screen pass; GUI adds its pass on top, but only between a Render and
 * the next EndOfFrame, which frameBegun_ tracks. EndOfFrame answers screenshot requests first,
 * while the picture is still on the device, and then lets collectors and resources end their
 * frame. A system whose device draws pixels also serves RenderTexture's readback through the
 * file-level readbackOwner.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>

#include "engine/base/Debug.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/io/File.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/src/render/DrawCollectorSet.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/GpuResources.h"
#include "engine/src/render/ImageCodec.h"
#include "engine/src/render/SceneRenderer.h"

namespace engine {

namespace {

// Not owned here. Each RenderSystem copies the pointer once, in its constructor, so a later
// SetDefaultDevice does not move existing systems to the new device.
RenderDevice* installedDevice = nullptr;
// The latest system built on a pixel-drawing device. The readback lambdas capture nothing and go
// through this pointer, so clearing it is enough to make them give up.
RenderSystem* readbackOwner = nullptr;

// Stream slots handed to DrawList::Draw. Cameras use 1 + index there, so 0 lies below all of them,
// and 40 stays apart from them while camera indices are below 39.
enum StreamSlot { kGuiSlot = 0, kScreenSlot = 40 };

}  // namespace

void RenderSystem::SetDefaultDevice(RenderDevice* device) { installedDevice = device; }
RenderDevice* RenderSystem::defaultDevice() { return installedDevice; }

RenderSystem::RenderSystem(World& world) : world_(world) {
  device_ = installedDevice;
  // With no device installed the system owns a null one, so device_ can be used without a check
  // everywhere else.
  if (!device_) {
    nullDevice_ = CreateNullRenderDevice();
    device_ = nullDevice_.get();
  }
  resources_ = std::make_unique<GpuResources>(*device_);
  collectors_ = std::make_unique<DrawCollectorSet>(world_, *resources_);
  drawList_ = std::make_unique<DrawList>();
  if (device_->drawsPixels()) {
    // Texture2D::ReadPixels and friends read the device's targets from now on.
    readbackOwner = this;
    RenderTexture::Readback r;
    // A null target means the screen. Its size comes from the device and not from SetScreenSize,
    // and a device that has no size yet reports failure.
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
      // Handle 0 is the device's own screen target.
      GpuHandle t = target ? readbackOwner->resources_->TargetFor(*target) : 0;
      readbackOwner->device_->ReadPixels(t, x, y, w, h, out);
    };
    RenderTexture::SetReadback(std::move(r));
  }
}

RenderSystem::~RenderSystem() {
  // A system built later may have taken the readback over; only the current owner may withdraw it.
  // The empty Readback puts the CPU version back.
  if (readbackOwner == this) {
    readbackOwner = nullptr;
    RenderTexture::SetReadback({});
  }
  // Collectors hold device copies of their own.
  collectors_.reset();
  // Goes after the collectors, which were built with a reference to it.
  resources_.reset();
}

void RenderSystem::SetScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

// Each side falls back on its own: SetScreenSize(800, 0) gives a width of 800 and the Screen's
// height.
int RenderSystem::screenWidth() const { return width_ > 0 ? width_ : SceneRenderer::ScreenWidth(); }
int RenderSystem::screenHeight() const { return height_ > 0 ? height_ : SceneRenderer::ScreenHeight(); }

void RenderSystem::Render() {
  // Waits for GPU work queued earlier, so that it is not counted in this frame's time.
  if (gpuTimings_) device_->Finish();
  auto start = std::chrono::steady_clock::now();
  GlyphAtlas::Shared().CollectIfFull();
  collectors_->Refresh();
  device_->BeginFrame(screenWidth(), screenHeight());
  frameBegun_ = true;
  device_->Clear(true, Color(0, 0, 0, 1), true);
  SceneRenderer scene(*this);
  scene.DrawCameras();
  scene.DrawScreen(DrawPass::Kind::Screen, kScreenSlot);
  if (gpuTimings_) device_->Finish();
  timings_.terrain = scene.terrainMilliseconds();
  timings_.frame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::GUI() {
  if (!frameBegun_) return;
  auto start = std::chrono::steady_clock::now();
  collectors_->Refresh();
  SceneRenderer(*this).DrawScreen(DrawPass::Kind::GUI, kGuiSlot);
  if (gpuTimings_) device_->Finish();
  // Added to the value Render stored, so several GUI calls in one frame sum up.
  timings_.frame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::RenderCamera(Camera& camera) {
  GlyphAtlas::Shared().CollectIfFull();
  collectors_->Refresh();
  // A device that has drawn no frame yet has no screen target to fall back to.
  if (device_->screenWidth() <= 0) device_->BeginFrame(screenWidth(), screenHeight());
  SceneRenderer(*this).DrawCameraNow(camera);
}

void RenderSystem::RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

// EndOfFrame compares for equality, so the frame must be the current frameCount or a later one.
void RenderSystem::ScheduleScreenshot(unsigned long long frame, std::string path) {
  scheduled_.emplace_back(frame, std::move(path));
}

// Fills rgba with four bytes a pixel, bottom row first. Width and height are written even when the
// result is false.
bool RenderSystem::ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = device_->screenWidth();
  height = device_->screenHeight();
  if (width <= 0 || height <= 0) return false;
  rgba.assign(std::size_t(width) * height * 4, 0);
  return device_->ReadPixels(0, 0, 0, width, height, reinterpret_cast<Color32*>(rgba.data()));
}

void RenderSystem::EndOfFrame() {
  if (!scheduled_.empty()) {
    const unsigned long long frame = world_.time().frameCount;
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
    // Takes the whole list at once, so a request made while the files are being written waits for
    // the next EndOfFrame.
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
    // Turns the picture over: with h = 3, output row 0 comes from source row 2 and row 2 from row
    // 0.
    for (int y = 0; y < h; ++y)
      std::copy_n(pixels.data() + std::size_t(h - 1 - y) * stride, stride, rows.data() + std::size_t(y) * stride);
    // Encoded once and shared by all paths. Each write below has its own Guard, so one path that
    // fails does not stop the others.
    std::vector<std::uint8_t> png = ImageCodec::EncodePng(w, h, 4, rows);
    for (const std::string& path : paths) {
      World::Guard([&] {
        if (png.empty()) throw InvalidOperationException("cannot encode the screenshot");
        File::WriteAllBytes(path, png);
      });
    }
  }
  frameBegun_ = false;
  collectors_->EndFrame();
  resources_->Sweep();
}

}  // namespace engine
