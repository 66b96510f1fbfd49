/*
 * Answers questions about the running application, such as data folder, platform and network
 * state, and forwards quitting and scene calls to the current world. Overrides and start-up
 * callbacks are kept in static state shared by the process.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A static inside a function is built on first use, so static initialisers in other files can call
// in at any time.
std::string& DataPathOverride() {
  static std::string path;
  return path;
}
std::function<NetworkReachability()>& ReachabilitySource() {
  static std::function<NetworkReachability()> source;
  return source;
}
NetworkReachability (*gReachabilityProbe)() = nullptr;
std::vector<std::function<void()>>& BeforeSceneLoad() {
  static std::vector<std::function<void()>> fns;
  return fns;
}
}  // namespace

// The first non-empty choice wins: the override, SANDGAME_DATA_DIR, XDG_DATA_HOME, HOME, then the
// working directory. The folder is created on each call; if that fails, the error is logged and
// the path is still returned.
std::string Application::persistentDataPath() {
  std::filesystem::path p;
  if (!DataPathOverride().empty()) p = DataPathOverride();
  else if (const char* env = std::getenv("SANDGAME_DATA_DIR"); env && *env) p = env;
  else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) p = std::filesystem::path(xdg) / "sandgame";
  else if (const char* home = std::getenv("HOME"); home && *home)
    p = std::filesystem::path(home) / ".local" / "share" / "sandgame";
  else p = std::filesystem::current_path() / "sandgame-data";
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  if (ec) Debug::LogError("Cannot create the data folder " + p.string() + ": " + ec.message());
  // Trailing slashes are dropped, so "/data/" gives "/data", but a lone "/" stays.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

void Application::SetPersistentDataPath(std::string path) { DataPathOverride() = std::move(path); }

RuntimePlatform Application::platform() {
#ifdef __ANDROID__
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::Quit() {
  if (World* w = World::Find("Application.Quit")) w->Quit();
}

// An installed source goes before the probe; with neither, the network counts as not reachable.
NetworkReachability Application::internetReachability() {
  if (ReachabilitySource()) return ReachabilitySource()();
  return gReachabilityProbe ? gReachabilityProbe() : NetworkReachability::NotReachable;
}

void Application::SetInternetReachabilitySource(std::function<NetworkReachability()> source) {
  ReachabilitySource() = std::move(source);
}

void Application::SetReachabilityProbe(NetworkReachability (*probe)()) { gReachabilityProbe = probe; }

void Application::RegisterBeforeSceneLoad(std::function<void()> fn) { BeforeSceneLoad().push_back(std::move(fn)); }

// Runs the callbacks in the order of registration and keeps them for later calls. A callback must
// not register another, as growing the vector would invalidate this loop.
void Application::RunBeforeSceneLoad() {
  for (auto& fn : BeforeSceneLoad()) fn();
}

void SceneManager::LoadScene(const std::string& name) { World::Require().LoadScene(name); }

Scene SceneManager::GetActiveScene() { return Scene{World::Require().sceneName()}; }

}  // namespace engine
