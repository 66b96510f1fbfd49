#pragma once
// Application-wide state: the data folder, platform, frame-rate target, quitting, and the
// functions that run once before the first scene loads.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11 };

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

class Application {
 public:
  // $SANDGAME_DATA_DIR, else $XDG_DATA_HOME/sandgame, else ~/.local/share/sandgame; created,
  // no trailing slash.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);  // --data-dir and tests
  static RuntimePlatform platform();
  static bool isMobilePlatform() { return platform() == RuntimePlatform::Android; }
  static bool isEditor() { return false; }
  static bool isPlaying() { return true; }
  static std::string version() { return "0.1.0"; }

  static int targetFrameRate() { return targetFrameRate_; }
  static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }

  static void Quit();

  // From the machine's interfaces (the probe that engine/network installs), unless a source
  // is set; NotReachable when neither is there.
  static NetworkReachability internetReachability();
  // Tests answer for the machine; an empty function restores the probe.
  static void SetInternetReachabilitySource(std::function<NetworkReachability()> source);
  static void SetReachabilityProbe(NetworkReachability (*probe)());

  // Before-first-scene functions, run once in registration order.
  static void RegisterBeforeSceneLoad(std::function<void()> fn);
  static void RunBeforeSceneLoad();

 private:
  static inline int targetFrameRate_ = -1;
};

// Registers a static function to run before the first scene loads.
#define ENGINE_BEFORE_SCENE_LOAD(fn)                                                             \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engine_before_scene_, __COUNTER__) = [] {     \
    ::engine::Application::RegisterBeforeSceneLoad(fn);                                          \
    return true;                                                                                 \
  }()

}  // namespace engine

#include "engine/reflect/TypeInfo.h"
