// sandgame: runs the start-up settings, loads the scene "Main" from the content pack and
// runs frames, headless or (later) in a window.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--headless] [--frames N] [--data-dir DIR] [--content DIR]\n"
               "  --headless     no window; with --frames, N exact frames of 1/60 s, unpaced\n"
               "  --frames N     run N frames, then exit\n"
               "  --data-dir DIR keep saved data in DIR\n"
               "  --content DIR  use the content pack in DIR\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  long frames = -1;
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

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    if (!headless) engine::Debug::Log("No window yet in this build: running the game headless.");
    bool exact = frames >= 0;
    engine::Runtime runtime(exact ? std::make_shared<engine::ManualClock>()
                                  : std::shared_ptr<engine::Clock>(std::make_shared<engine::SystemClock>()));
    runtime.Boot("Main");
    if (exact) runtime.RunFrames(static_cast<int>(frames));
    else runtime.RunPaced(stopRequested);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return 1;
  }
  return 0;
}
