// The back key in the real pack: it closes the open upgrade panel, and with nothing open it
// leaves the game. Headless through injected input, and once with a real window under a
// virtual X server (Xvfb), the key sent by xdotool.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "game/PlayerManager.h"
#include "game/ReinforceArea.h"
#include "game/Stage.h"
#include "game/StageManager.h"
#include "game/UpgradePanel.h"
#include "pimzu/Managers/LocalCacheManager.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "pimzu/Utilities/BackButtonManager.h"
#include "pimzu/Utilities/ResolutionAdjustment.h"
#include "tests/support/TempDataDir.h"

extern char** environ;

using namespace engine;

namespace {

// Clears state that outlives a Runtime, such as cached storage files, so that a test does not
// start from what an earlier one in the same process left.
void ResetProcessState() {
  PimzuStorageManager::Reset();
  LocalCacheManager::Clear();
  ResolutionAdjustment::ResetProcessState();
  Screen::ResetToDefaults();
  Quorvane::SetSettings({});
}

void OpenUpgradePanel() { StageManager::Instance()->crntStage->_reinforceArea->onEnter(); }

bool PanelOpen() { return PlayerManager::Instance()->upgradePanel->gameObject()->activeSelf(); }

// Down and up each get a frame of their own, so two calls in a row are two separate presses.
void Escape(World& world) {
  Input::InjectKey(KeyCode::Escape, true);
  world.Step(1.0 / 60);
  Input::InjectKey(KeyCode::Escape, false);
  world.Step(1.0 / 60);
}

// The program's path from PATH, or nothing.
std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty entry in PATH means the current directory.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Starts a program without waiting and returns its process id, or -1 on failure. posix_spawn does
// not search PATH, so args[0] has to be a path, as FindProgram returns. The caller has to reap the
// process with waitpid.
pid_t Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// A virtual X server on a display number it picks itself (-displayfd), ended with the test.
class VirtualDisplay {
 public:
  // Starts the server and blocks until it has written its display number to the pipe, waiting at
  // most 10 seconds for each byte. A failure is reported through error, since a constructor has no
  // result, and leaves display() empty.
  VirtualDisplay(const std::string& xvfb, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
      error = "no pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps just the write end of the pipe. The parent closes its own copy after the
    // spawn, so a server that dies ends the read loop by end of file instead of by the time limit.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_ = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "720x1280x24", "-nolisten", "tcp"},
                 &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (pid_ < 0 || number.empty()) error = "Xvfb did not start";
    else display_ = ":" + number;
  }
  ~VirtualDisplay() {
    // pid_ is -1 if the pipe or the spawn failed, and kill with -1 would signal all processes it
    // is allowed to, hence the check.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Sets an environment variable for the test's duration.
class ScopedEnv {
 public:
  // The name is kept as a pointer, so it has to outlive the object, as a string literal does.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set before, which the destructor restores by unsetting it and
  // not by giving it an empty value.
  std::optional<std::string> old_;
};

}  // namespace

TEST(BackKey, ClosesTheUpgradePanelAndWithNothingOpenLeavesTheGame) {
  testing_support::TempDataDir data;
  ResetProcessState();
  ScopedLogCapture log;
  Runtime runtime(std::make_shared<ManualClock>());
  runtime.Boot("Main");
  World& world = runtime.world();
  world.StepFrames(3);
  ASSERT_TRUE(BackButtonManager::ExistsInstance()) << "the persistent object carries it";
  ASSERT_TRUE(Object::FindObjectOfType<ResolutionAdjustment>());

  OpenUpgradePanel();
  world.Step(1.0 / 60);
  ASSERT_TRUE(PanelOpen());
  Escape(world);
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(PlayerManager::Instance()->canMovePlayer);
  // One press does one thing: the first is used up by the panel, and only the second, with nothing
  // open, asks to quit.
  EXPECT_FALSE(world.quitRequested());
  Escape(world);
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST(BackKey, EscapeFromARealWindowClosesTheUpgradePanel) {
  const auto xvfb = FindProgram("Xvfb");
  const auto xdotool = FindProgram("xdotool");
  if (!xvfb || !xdotool) GTEST_SKIP() << "Xvfb or xdotool is not installed (./dev setup installs both)";
  if (Window::current()) GTEST_SKIP() << "this process already has a window; run the case on its own";
  std::string error;
  VirtualDisplay x(*xvfb, error);
  ASSERT_TRUE(error.empty()) << error;
  // Declared after the server, so the variables are restored before it is stopped. They have to be
  // set before the window opens, because SDL reads them when it starts its video driver.
  ScopedEnv display("DISPLAY", x.display());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  testing_support::TempDataDir data;
  ResetProcessState();
  ScopedLogCapture log;
  // The process id keeps the title apart from that of another run, so xdotool finds this window.
  const std::string title = "sandgame-back-key-" + std::to_string(::getpid());
  WindowOptions options;
  options.title = title;
  options.width = 270;
  options.height = 480;
  options.vsync = false;
  // Kept for the whole process, as the render tests keep theirs: closing the window unloads
  // the GL driver, and the leak checker then reports the driver's own allocations.
  static std::unique_ptr<Window>& window = *new std::unique_ptr<Window>(Window::Open(options, error));
  ASSERT_TRUE(window) << error;
  static std::unique_ptr<RenderDevice>& device = *new std::unique_ptr<RenderDevice>(CreateGLRenderDevice(error));
  ASSERT_TRUE(device) << error;
  RenderSystem::SetDefaultDevice(device.get());
  {
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    std::atomic<bool> stop{false};
    WindowRunOptions run;
    // Each Run call plays five frames and returns, which lets the test act between calls.
    run.frames = 5;
    run.exactFrames = true;
    WindowRunner::Run(runtime, *window, *device, run, stop);
    OpenUpgradePanel();
    WindowRunner::Run(runtime, *window, *device, run, stop);
    ASSERT_TRUE(PanelOpen());

    // Not waited for here: xdotool has to find and focus the window while the loop below keeps it
    // running and handling events.
    const pid_t key = Spawn({*xdotool, "search", "--sync", "--name", title, "windowfocus", "--sync", "key", "Escape"});
    ASSERT_GT(key, 0);
    int status = -1;
    bool keySent = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (PanelOpen() && std::chrono::steady_clock::now() < deadline) {
      WindowRunner::Run(runtime, *window, *device, run, stop);
      // WNOHANG polls without blocking. Once the child is reaped its id may be reused, so keySent
      // also stops any further wait or kill.
      if (!keySent && ::waitpid(key, &status, WNOHANG) == key) keySent = true;
    }
    if (!keySent) {
      ::kill(key, SIGTERM);
      ::waitpid(key, &status, 0);
    }
    EXPECT_FALSE(PanelOpen()) << "the key never arrived";
    EXPECT_TRUE(PlayerManager::Instance()->canMovePlayer);
    EXPECT_FALSE(runtime.world().quitRequested()) << "the panel took the key";
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    runtime.Shutdown();
  }
  RenderSystem::SetDefaultDevice(nullptr);
}
