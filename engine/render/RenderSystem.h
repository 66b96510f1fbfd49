#pragma once
// The frame's drawing, as the world's Render and GUI phases: cameras in depth order (each
// with its clear, culling mask, viewport, target and image-effect chain), opaque then
// transparent passes, canvases, then the immediate-mode GUI; screenshots at the end of the
// frame. Each kind of thing drawn has a collector that fills the pass's draw list; kinds of
// the modules above render are added by those modules. Without a device installed it draws
// into the null device.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class DrawCollectorSet;
class DrawList;
class GpuResources;

class RenderSystem : public FrameSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // The device new render systems draw with (the application's GL device); null restores
  // the null device. Not owned.
  static void SetDefaultDevice(RenderDevice* device);
  static RenderDevice* defaultDevice();
  World& world() { return world_; }
  RenderDevice& device() { return *device_; }
  GpuResources& resources() { return *resources_; }
  // What draws each kind of thing (engine/src/render/DrawCollectorSet.h).
  DrawCollectorSet& collectors() { return *collectors_; }

  // The size frames are drawn at; 0 uses the screen's.
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;

  void Render() override;
  void GUI() override;
  void EndOfFrame() override;
  // One camera now, outside the frame's camera pass (Camera::Render).
  void RenderCamera(Camera& camera);

  // Pictures to write at the end of this frame: a file path (PNG).
  void RequestScreenshot(std::string path);
  // The same for a later frame, by its Time::frameCount (a frame already past never comes).
  void ScheduleScreenshot(unsigned long long frame, std::string path);
  // Scheduled pictures not written yet.
  std::size_t scheduledScreenshots() const { return scheduled_.size(); }
  // Reads the finished screen (rows bottom first); false on the null device.
  bool ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // The time the last frame's drawing took in its parts (milliseconds): CPU side, unless
  // GPU timing is on, which waits for the GPU around the parts (slower, for benchmarks).
  struct Timings {
    double frame = 0;
    double terrain = 0;  // the cameras' ground rounds (terrains)
  };
  const Timings& timings() const { return timings_; }
  bool gpuTimings() const { return gpuTimings_; }
  void set_gpuTimings(bool on) { gpuTimings_ = on; }

 private:
  DrawList& drawList() { return *drawList_; }

  World& world_;
  std::unique_ptr<RenderDevice> nullDevice_;
  RenderDevice* device_ = nullptr;
  std::unique_ptr<GpuResources> resources_;
  std::unique_ptr<DrawCollectorSet> collectors_;
  std::unique_ptr<DrawList> drawList_;
  int width_ = 0;
  int height_ = 0;
  bool frameBegun_ = false;
  bool gpuTimings_ = false;
  std::vector<std::string> screenshots_;
  std::vector<std::pair<unsigned long long, std::string>> scheduled_;
  Timings timings_;
  friend class SceneRenderer;
};

}  // namespace engine
