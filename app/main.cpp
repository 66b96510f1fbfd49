// sandgame: runs the start-up settings, loads the scene "Main" from the content pack and
// runs frames in a window, or headless (no GL at all unless a screenshot is asked for,
// which renders offscreen).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/screen/Screen.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--headless] [--frames N] [--screenshot FRAME PATH]... [--data-dir DIR] [--content DIR]\n"
               "  --headless     no window; with --frames, N exact frames of 1/60 s, unpaced\n"
               "  --frames N     run N frames, then exit\n"
               "  --screenshot FRAME PATH\n"
               "                 write frame number FRAME as a PNG to PATH (may be repeated), exit\n"
               "                 after the last (with --headless the frames are rendered offscreen)\n"
               "  --data-dir DIR keep saved data in DIR\n"
               "  --content DIR  use the content pack in DIR\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  long frames = -1;
  std::vector<std::pair<long, std::string>> shots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--frames") {
      const char* v = value();
      char* end = nullptr;
      frames = v ? std::strtol(v, &end, 10) : -1;
      if (!v || *end || frames < 0) return Usage(argv[0]);
    } else if (a == "--screenshot") {
      const char* f = value();
      const char* p = value();
      char* end = nullptr;
      const long frame = f ? std::strtol(f, &end, 10) : -1;
      if (!f || !p || *end || frame < 1 || !*p) return Usage(argv[0]);
      shots.emplace_back(frame, p);
    } else if (a == "--data-dir") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      engine::Application::SetPersistentDataPath(v);
    } else if (a == "--content") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      engine::ContentLoader::SetContentRoot(v);
    } else if (a == "-h" || a == "--help") {
      Usage(argv[0]);
      return 0;
    } else {
      return Usage(argv[0]);
    }
  }

  if (!headless && !engine::Window::DisplayPresent()) {
    std::fprintf(stderr,
                 "sandgame: no display to open a window on; run headless with --headless [--frames N] "
                 "[--screenshot FRAME PATH]\n");
    return 1;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    const bool windowed = !headless || !shots.empty();
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderDevice> device;
    if (windowed) {
      engine::WindowOptions options;
      options.offscreen = headless;
      std::string error;
      window = engine::Window::Open(options, error);
      if (window) device = engine::CreateGLRenderDevice(error);
      if (!device) {
        std::fprintf(stderr, "sandgame: %s; run headless with --headless [--frames N]\n", error.c_str());
        return 1;
      }
      engine::RenderSystem::SetDefaultDevice(device.get());
      // Frames render at the window's size (the runner keeps it up to date).
      engine::Screen::SetWindowSize(window->drawableWidth(), window->drawableHeight());
    }
    const bool exact = headless || (frames >= 0 && !windowed);
    engine::Runtime runtime(exact ? std::make_shared<engine::ManualClock>()
                                  : std::shared_ptr<engine::Clock>(std::make_shared<engine::SystemClock>()));
    runtime.Boot("Main");
    if (windowed) {
      engine::WindowRunOptions run;
      run.frames = frames;
      run.exactFrames = headless;
      run.screenshots = shots;
      engine::WindowRunner::Run(runtime, *window, *device, run, stopRequested);
    } else if (frames >= 0) {
      runtime.RunFrames(static_cast<int>(frames));
    } else {
      runtime.RunPaced(stopRequested);
    }
    runtime.Shutdown();
    engine::RenderSystem::SetDefaultDevice(nullptr);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return 1;
  }
  return 0;
}
