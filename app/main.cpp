// sandgame: runs the start-up settings, loads the scene "Main" from the content pack and
// runs frames, headless or (later) in a window; or lets the autoplay bot play stage 1.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "app/AutoplayBot.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--headless] [--frames N | --autoplay] [--data-dir DIR] [--content DIR]\n"
               "  --headless     no window; with --frames, N exact frames of 1/60 s, unpaced\n"
               "  --frames N     run N frames, then exit\n"
               "  --autoplay     the bot plays stage 1 into stage 2 in exact frames and checks it;\n"
               "                 exit status 0 when every check passed (a fresh data folder unless\n"
               "                 --data-dir is given)\n"
               "  --data-dir DIR keep saved data in DIR\n"
               "  --content DIR  use the content pack in DIR\n",
               self);
  return 2;
}

}  // namespace

// The bot starts from no saved data: a temporary folder, removed afterwards.
int Autoplay(bool ownDataDir) {
  std::string dir;
  if (ownDataDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sandgame-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "cannot create a data folder for the bot\n");
      return 1;
    }
    dir = pattern;
    engine::Application::SetPersistentDataPath(dir);
  }
  int status = 1;
  {
    engine::Runtime runtime(std::make_shared<engine::ManualClock>());
    runtime.Boot("Main");
    AutoplayBot bot(runtime);
    AutoplayBot::Result result = bot.PlayStageOne();
    for (const auto& step : result.steps) engine::Debug::Log("autoplay: " + step);
    if (result.passed) {
      engine::Debug::Log("autoplay: passed in " + std::to_string(result.seconds) + " s of game time");
      status = 0;
    } else {
      engine::Debug::LogError("autoplay: failed " + result.failure);
    }
  }
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return status;
}

int main(int argc, char** argv) {
  bool headless = false;
  bool autoplay = false;
  bool dataDirGiven = false;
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
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--data-dir") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      engine::Application::SetPersistentDataPath(v);
      dataDirGiven = true;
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

  if (autoplay && frames >= 0) return Usage(argv[0]);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    if (autoplay) return Autoplay(!dataDirGiven);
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
