// sandgame: runs the start-up settings, loads the scene "Main" from the content pack and
// runs frames in a window, or headless (no GL at all unless a screenshot is asked for,
// which renders offscreen); or lets the autoplay bot play stage 1 headless (offscreen when
// screenshots are asked for).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "app/AutoplayBot.h"
#include "engine/assets/ContentPack.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Application.h"
#include "engine/base/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/screen/Screen.h"

namespace {

// Set by the signal handler and polled by the run loops, which then return normally so that
// Shutdown still runs.
std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--headless] [--frames N] [--screenshot FRAME PATH]... [--data-dir DIR] [--content DIR]\n"
               "       %s --headless --autoplay [--realtime] [--screenshot FRAME PATH]... [--data-dir DIR]\n"
               "                [--content DIR]\n"
               "  --headless     no window; with --frames, N exact frames of 1/60 s, unpaced\n"
               "  --frames N     run N frames, then exit\n"
               "  --autoplay     the bot plays stage 1 into stage 2 in exact frames and checks it;\n"
               "                 exit status 0 when every check passed (in a fresh data folder\n"
               "                 unless --data-dir is given)\n"
               "  --realtime     the bot plays no faster than real time, so its sounds keep time\n"
               "  --screenshot FRAME PATH\n"
               "                 write frame number FRAME as a PNG to PATH (may be repeated); the run\n"
               "                 ends after the last one unless the bot plays (with --headless the\n"
               "                 frames are rendered offscreen)\n"
               "  --data-dir DIR keep saved data in DIR\n"
               "  --content DIR  use the content pack in DIR\n",
               self, self);
  // Returned so that callers can pass it straight on as the exit status for bad arguments; --help
  // drops it and exits with 0.
  return 2;
}

using Screenshots = std::vector<std::pair<long, std::string>>;

// The bot starts from no saved data: a temporary folder, removed afterwards.
int Autoplay(bool ownDataDir, const Screenshots& shots, bool realTime) {
  // Stays empty when the user chose the data folder, and the clean-up at the end removes a folder
  // only when this is set.
  std::string dir;
  if (ownDataDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sandgame-autoplay-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters, so it needs a buffer it may change;
    // afterwards pattern holds the path.
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "sandgame: cannot create a data folder for the bot\n");
      return 1;
    }
    dir = pattern;
    // Has to come before Boot, so that the game starts on the empty folder.
    engine::Application::SetPersistentDataPath(dir);
  }
  // Counts as failed until the bot reports a pass.
  int status = 1;
  {
    // The inner block ends the lives of the bot and the runtime before their data folder is
    // removed.
    engine::Runtime runtime(std::make_shared<engine::ManualClock>());
    runtime.Boot("Main");
    engine::RenderSystem& renderer = runtime.world().GetSystem<engine::RenderSystem>();
    // Scheduled before the bot steps its first frame, so that early frame numbers are not missed.
    for (const auto& [frame, path] : shots) renderer.ScheduleScreenshot(static_cast<unsigned long long>(frame), path);
    AutoplayBot bot(runtime);
    bot.set_realTime(realTime);
    AutoplayBot::Result result = bot.PlayStageOne();
    for (const auto& step : result.steps) engine::Debug::Log("autoplay: " + step);
    if (result.passed) {
      engine::Debug::Log("autoplay: passed in " + std::to_string(result.seconds) + " s of game time");
      status = 0;
    } else {
      engine::Debug::LogError("autoplay: failed " + result.failure);
    }
    // A picture that was never taken fails the run even when the bot passed. The bot's limit of
    // 180 s is about 10800 frames, so one asked for at frame 20000 ends here.
    if (renderer.scheduledScreenshots() > 0) {
      engine::Debug::LogError("autoplay: the game ended before " + std::to_string(renderer.scheduledScreenshots()) +
                              " of the screenshot frames");
      status = 1;
    }
    runtime.Shutdown();
  }
  if (!dir.empty()) {
    std::error_code ec;
    // With the error code this overload reports failure without throwing, so a folder that cannot
    // be removed does not change the status.
    std::filesystem::remove_all(dir, ec);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool autoplay = false;
  bool realTime = false;
  bool dataDirGiven = false;
  // Minus one means that no frame count was given; zero is a valid count.
  long frames = -1;
  Screenshots shots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it, or gives null at the end of the line. An
    // argument that looks like an option is taken as a value too.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--frames") {
      const char* v = value();
      char* end = nullptr;
      frames = v ? std::strtol(v, &end, 10) : -1;
      // end stops at the first character that is not part of the number, so 12x is refused. The
      // test for a missing value comes first because end is still null then.
      if (!v || *end || frames < 0) return Usage(argv[0]);
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--realtime") {
      realTime = true;
    } else if (a == "--screenshot") {
      const char* f = value();
      // Fetched in its own statement after the frame number, which fixes the order in which the
      // two arguments are consumed.
      const char* p = value();
      char* end = nullptr;
      const long frame = f ? std::strtol(f, &end, 10) : -1;
      // Frames count from 1. The null tests have to come before *end and *p are read.
      if (!f || !p || *end || frame < 1 || !*p) return Usage(argv[0]);
      shots.emplace_back(frame, p);
    } else if (a == "--data-dir") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      // Applied while parsing, well before any runtime boots. The flag below keeps Autoplay from
      // making a folder of its own.
      engine::Application::SetPersistentDataPath(v);
      dataDirGiven = true;
    } else if (a == "--content") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      engine::ContentPack::SetRoot(v);
    } else if (a == "-h" || a == "--help") {
      Usage(argv[0]);
      return 0;
    } else {
      return Usage(argv[0]);
    }
  }
  // The bot plays in exact frames with no window.
  if (autoplay && (!headless || frames >= 0)) return Usage(argv[0]);
  // Only the bot reads this setting, so on its own it is refused rather than ignored.
  if (realTime && !autoplay) return Usage(argv[0]);

  // A headless run needs GL only for its screenshots, and then the window is opened offscreen.
  const bool needsGL = !headless || !shots.empty();
  if (!headless && !engine::Window::DisplayPresent()) {
    std::fprintf(stderr,
                 "sandgame: no display to open a window on; run headless with --headless [--frames N] "
                 "[--screenshot FRAME PATH]\n");
    return 1;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    // Sound goes to the machine's device; without one, the mix runs on the frame clock.
    engine::AudioSettings::UseSystemDevice();
    std::unique_ptr<engine::Window> window;
    // Declared after the window so that it is destroyed first, while the window still exists.
    std::unique_ptr<engine::RenderDevice> device;
    if (needsGL) {
      engine::WindowOptions options;
      options.offscreen = headless;
      std::string error;
      window = engine::Window::Open(options, error);
      if (window) device = engine::CreateGLRenderDevice(error);
      // One test covers both failures: without a window the device stays null, and error holds the
      // message of the step that failed.
      if (!device) {
        std::fprintf(stderr, "sandgame: %s; run headless with --headless [--frames N]\n", error.c_str());
        return 1;
      }
      engine::RenderSystem::SetDefaultDevice(device.get());
      // Frames render at the window's size (the runner keeps it up to date).
      engine::Screen::SetWindowSize(window->drawableWidth(), window->drawableHeight());
    }
    int status = 0;
    if (autoplay) {
      status = Autoplay(!dataDirGiven, shots, realTime);
    } else {
      const bool exact = headless;
      // The cast gives both branches the common type shared_ptr<Clock>, which the conditional
      // needs.
      engine::Runtime runtime(exact ? std::make_shared<engine::ManualClock>()
                                    : std::shared_ptr<engine::Clock>(std::make_shared<engine::SystemClock>()));
      runtime.Boot("Main");
      // Headless runs with screenshots come through here too, on the offscreen window and in exact
      // frames.
      if (window) {
        engine::WindowRunOptions run;
        run.frames = frames;
        run.exactFrames = headless;
        run.screenshots = shots;
        engine::WindowRunner::Run(runtime, *window, *device, run, stopRequested);
      } else if (frames >= 0) {
        runtime.RunFrames(static_cast<int>(frames));
      } else {
        // Headless without a frame count: runs until a signal sets the flag.
        runtime.RunPaced(stopRequested);
      }
      runtime.Shutdown();
    }
    // The runtime has left its scope by now, and the default device is cleared before the device
    // itself is destroyed on return.
    engine::RenderSystem::SetDefaultDevice(nullptr);
    return status;
  } catch (const std::exception& e) {
    // Exceptions from opening, booting or running end here as exit status 1.
    engine::Debug::LogException(e);
    return 1;
  }
}
