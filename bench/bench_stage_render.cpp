// Stage 1 as a player sees it: the autoplay bot plays the whole stage (digging, collecting,
// the house, the goal, the result panel) with every frame rendered offscreen at 540 x 960 on
// this machine's GL. Reports the median whole frame (logic and drawing), its frames per
// second, and the median time spent drawing the terrain with its share of the frame.
// "sync": 0 lets the GL queue run behind the game as a swapped frame does (the frame time is
// the pace the game keeps); 1 waits for the GPU around the frame and the terrain pass, so
// that the terrain time includes its drawing (a software renderer draws on the CPU anyway)
// and its share can be read off.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/core/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "pimzu/Managers/PimzuStorageManager.h"

#include "app/AutoplayBot.cpp"  // NOLINT(bugprone-suspicious-include): the bot is the app's own

using namespace engine;

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void BM_StageOneRendered(benchmark::State& state) {
  WindowOptions options;
  options.offscreen = true;
  std::string error;
  auto window = Window::Open(options, error);
  std::unique_ptr<RenderDevice> device;
  if (window) device = CreateGLRenderDevice(error);
  if (!device) return state.SkipWithError(("no GL context: " + error).c_str());
  RenderSystem::SetDefaultDevice(device.get());

  for (auto _ : state) {
    // Every run starts as a fresh process does (the store caches its files for the process).
    PimzuStorageManager::Reset();
    Screen::ResetToDefaults();
    Screen::SetWindowSize(window->drawableWidth(), window->drawableHeight());
    Quorvane::SetSettings({});
    std::string dir = (std::filesystem::temp_directory_path() / "sandgame-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return state.SkipWithError("cannot make a data folder");
    Application::SetPersistentDataPath(dir);
    std::vector<double> frames, terrain;
    AutoplayBot::Result result;
    {
      Runtime runtime(std::make_shared<ManualClock>());
      runtime.Boot("Main");
      RenderSystem& renderer = runtime.world().GetSystem<RenderSystem>();
      renderer.set_gpuTimings(state.range(0) != 0);
      AutoplayBot bot(runtime);
      auto last = std::chrono::steady_clock::now();
      bot.set_frameObserver([&] {
        const auto now = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        terrain.push_back(renderer.timings().terrain);
        last = now;
      });
      result = bot.PlayStageOne();
      runtime.Shutdown();
    }
    std::filesystem::remove_all(dir);
    if (!result.passed) return state.SkipWithError(("the bot failed: " + result.failure).c_str());
    const double frame = Median(frames), terrainMs = Median(terrain);
    state.SetIterationTime(frame / 1000.0);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_frame_ms"] = frame;
    // The mean shows stalls that the median hides (a queue that fills and drains).
    double sum = 0;
    for (double f : frames) sum += f;
    state.counters["mean_frame_ms"] = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    state.counters["fps"] = frame > 0 ? 1000.0 / frame : 0;
    state.counters["median_terrain_ms"] = terrainMs;
    state.counters["terrain_share"] = frame > 0 ? terrainMs / frame : 0;
  }
  RenderSystem::SetDefaultDevice(nullptr);
}
BENCHMARK(BM_StageOneRendered)->Name("StageOneRendered540x960")->ArgName("sync")->Arg(0)->Arg(1)
    ->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
