#pragma once
// Boots a world the way the game runs: the pack's settings.json, scenes from the content
// pack, the before-first-scene functions, then the first scene; and steps it, either exactly
// (headless, tests) or paced to the target frame rate.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace engine {

class Runtime {
 public:
  explicit Runtime(std::shared_ptr<Clock> clock = nullptr);
  World& world() { return *world_; }

  void Boot(const std::string& firstScene);
  void RunFrames(int frames, double dt = 1.0 / 60.0);
  // Real frames until quit or stop is set; sleeps to Application::targetFrameRate.
  void RunPaced(const std::atomic<bool>& stop);
  // Delivers OnApplicationQuit once; the destructor does it if nobody did.
  void Shutdown();
  // Also releases the assets the run loaded and puts the process-wide settings Boot applied
  // (layers, matrix, gravity) back to the engine's defaults, so that one run does not leak
  // into the next (tests).
  ~Runtime();

 private:
  std::unique_ptr<World> world_;
  bool shutDown_ = false;
  bool appliedSettings_ = false;
};

}  // namespace engine
