// The outline filter's cost per frame: stage 1 as booted, drawn offscreen at 540 x 960 on
// this machine's GL, waiting for the GPU around each frame so that drawing counts. The same
// run looks at the upgrade house and steps frames without the filter, then with it on the
// main camera outlining the upgrade area's ring (as the pack does), or the whole house as
// well, alternating in blocks so that both see the same machine load; reported are the
// medians of both and their ratio.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camerarig/FollowCamera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "pimzu/CameraFilters/OutlineFilter/OutlineFilter.h"
#include "pimzu/Managers/PimzuStorageManager.h"

using namespace engine;

namespace {

constexpr int kOutlineLayer = 12;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void Relayer(Transform& t, int layer) {
  t.owner()->set_layer(layer);
  for (Transform* child : t.children()) Relayer(*child, layer);
}

void BM_OutlineFilter(benchmark::State& state) {
  WindowOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  std::string error;
  auto window = Window::Open(options, error);
  std::unique_ptr<RenderDevice> device;
  if (window) device = CreateGLRenderDevice(error);
  if (!device) return state.SkipWithError(("no GL context: " + error).c_str());
  RenderSystem::SetDefaultDevice(device.get());

  for (auto _ : state) {
    PimzuStorageManager::Reset();
    Screen::ResetToDefaults();
    Screen::SetWindowSize(540, 960);
    Quorvane::SetSettings({});
    std::string dir = (std::filesystem::temp_directory_path() / "sandgame-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return state.SkipWithError("cannot make a data folder");
    Application::SetPersistentDataPath(dir);
    std::vector<double> plain, filtered, plainDraw, filteredDraw;
    double outlinedShare = 0;
    {
      Runtime runtime(std::make_shared<ManualClock>());
      runtime.Boot("Main");
      World& world = runtime.world();
      RenderSystem& renderer = world.GetSystem<RenderSystem>();
      renderer.set_gpuTimings(true);
      runtime.RunFrames(30);  // settle: the stage is built, the camera has arrived
      Ref<GameObject> house = GameObject::Find("UpgradeHouse");
      if (!house) return state.SkipWithError("no upgrade house in the stage");
      if (state.range(0) != 0) Relayer(*house->transform(), kOutlineLayer);
      // The view of a player at the house: the camera stops following and looks at it from
      // where the follow rig would be.
      if (Ref<GameObject> cam = Camera::main()->gameObject()) {
        if (auto follow = cam->GetComponent<FollowCamera>()) follow->set_enabled(false);
        cam->transform()->set_position(house->transform()->position() + Vector3(0, 10, -7));
      }
      // The pack's filter on the main camera (it outlines the upgrade area's ring), or one
      // made like it.
      Ref<Camera> camera = Camera::main();
      Ref<OutlineFilter> filter = camera->gameObject()->GetComponent<OutlineFilter>();
      if (!filter) filter = camera->gameObject()->AddComponent<OutlineFilter>();
      filter->outlineLayer = 1 << kOutlineLayer;
      for (int block = 0; block < 8; ++block) {
        const bool on = block % 2 == 1;
        filter->set_enabled(on);
        runtime.RunFrames(2);  // the first frame after a switch warms the pool
        for (int i = 0; i < 30; ++i) {
          const auto start = std::chrono::steady_clock::now();
          runtime.RunFrames(1);
          const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
          (on ? filtered : plain).push_back(ms);
          (on ? filteredDraw : plainDraw).push_back(renderer.timings().frame);
          if (on) outlinedShare = filter->maskCamera()->renderedRect().width * filter->maskCamera()->renderedRect().height;
        }
      }
      runtime.Shutdown();
    }
    std::filesystem::remove_all(dir);
    const double p = Median(plain), f = Median(filtered);
    state.SetIterationTime(f / 1000.0);
    state.counters["plain_frame_ms"] = p;
    state.counters["filtered_frame_ms"] = f;
    state.counters["ratio"] = p > 0 ? f / p : 0;
    state.counters["plain_draw_ms"] = Median(plainDraw);
    state.counters["filtered_draw_ms"] = Median(filteredDraw);
    // The part of the picture the mask held objects in (the blurs and the halo work there).
    state.counters["outlined_share"] = outlinedShare;
  }
  RenderSystem::SetDefaultDevice(nullptr);
}
// house 0: the pack as it ships (the ring outlined); 1: the whole house as well.
BENCHMARK(BM_OutlineFilter)
    ->Name("OutlineFilter540x960")
    ->ArgName("house")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
