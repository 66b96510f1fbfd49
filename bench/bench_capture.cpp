// Screenshots and camera captures on this machine's GL, offscreen at 540 x 960, over the
// real stage 1 as it first shows: a frame with a screenshot (read-back, PNG encode, atomic
// write into the data folder) beside the same frame without one, the PNG encode of that
// picture alone, and a camera capture of the main camera into a new texture.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "pimzu/Utilities/CaptchaRenderTexture.h"

using namespace engine;

namespace {

// One offscreen game for every benchmark of the run.
struct Game {
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Runtime> runtime;
  std::string dir;
  std::string error;

  Game() {
    WindowOptions options;
    options.offscreen = true;
    window = Window::Open(options, error);
    if (window) device = CreateGLRenderDevice(error);
    if (!device) return;
    RenderSystem::SetDefaultDevice(device.get());
    dir = (std::filesystem::temp_directory_path() / "sandgame-bench-capture-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      error = "cannot make a data folder";
      device.reset();
      return;
    }
    Application::SetPersistentDataPath(dir);
    PimzuStorageManager::Reset();
    Quorvane::SetSettings({});
    Screen::ResetToDefaults();
    Screen::set_size(540, 960);
    runtime = std::make_unique<Runtime>(std::make_shared<ManualClock>());
    runtime->Boot("Main");
    runtime->world().GetSystem<RenderSystem>();  // frames are drawn from now on
    runtime->RunFrames(30);
  }
  ~Game() {
    runtime.reset();
    RenderSystem::SetDefaultDevice(nullptr);
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  World& world() { return runtime->world(); }
};

Game* Shared(benchmark::State& state) {
  static Game* game = new Game();  // kept: closing the window unloads the GL driver
  if (!game->device) {
    state.SkipWithError(("no GL context: " + game->error).c_str());
    return nullptr;
  }
  return game;
}

void BM_Frame(benchmark::State& state) {
  Game* game = Shared(state);
  if (!game) return;
  for (auto _ : state) game->world().Step(1.0 / 60);
  state.counters["draws"] = game->device->stats().draws;
}
BENCHMARK(BM_Frame)->Name("Frame540x960")->Unit(benchmark::kMillisecond);

void BM_FrameWithScreenshot(benchmark::State& state) {
  Game* game = Shared(state);
  if (!game) return;
  RenderSystem& renderer = game->world().GetSystem<RenderSystem>();
  const std::string path = game->dir + "/ScreenShot.png";
  for (auto _ : state) {
    renderer.RequestScreenshot(path);
    game->world().Step(1.0 / 60);
  }
  state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_FrameWithScreenshot)->Name("FrameWithScreenshot540x960")->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
  Game* game = Shared(state);
  if (!game) return;
  game->world().Step(1.0 / 60);
  Texture2D picture(540, 960);
  picture.ReadPixels(Rect(0, 0, 540, 960), 0, 0, false);
  for (auto _ : state) benchmark::DoNotOptimize(picture.EncodeToPNG());
}
BENCHMARK(BM_EncodePng)->Name("EncodePng540x960")->Unit(benchmark::kMillisecond);

void BM_CameraCapture(benchmark::State& state) {
  Game* game = Shared(state);
  if (!game) return;
  Ref<Camera> cam = Camera::main();
  if (!cam) return state.SkipWithError("no main camera");
  Ref<CaptchaRenderTexture> capture = cam->gameObject()->GetComponent<CaptchaRenderTexture>();
  if (!capture) capture = cam->gameObject()->AddComponent<CaptchaRenderTexture>();
  const bool mipmap = state.range(0) != 0;
  for (auto _ : state) Object::DestroyImmediate(capture->CaptchaToTexture2D(540, 960, 24, false, mipmap));
}
BENCHMARK(BM_CameraCapture)->Name("CameraCapture540x960")->ArgName("mipmap")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
