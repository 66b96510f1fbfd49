/*
 * Runs one World from start to end. Boot applies the project settings and loads the first scene,
 * after which RunFrames steps with a fixed time and RunPaced with measured time, until they are
 * told to stop or the world asks to quit. Shutdown takes effect once, and the destructor calls it
 * before clearing the shared asset and settings state.
 */
#include "engine/runtime/Runtime.h"

#include <chrono>
#include <thread>

#include "engine/assets/ContentPack.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Application.h"
#include "engine/io/Preferences.h"

namespace engine {

Runtime::Runtime(std::shared_ptr<Clock> clock) : world_(std::make_unique<World>(std::move(clock))) {
  Assets::Reset();
  world_->SetSceneBuilder([](World& w, const std::string& name) { ContentLoader::LoadScene(w, name); });
}

void Runtime::Boot(const std::string& firstScene) {
  world_->MakeCurrent();
  // The pack's engine settings come before anything that could depend on layers or timing.
  appliedSettings_ = true;
  ProjectSettings::Load(ContentPack::Root() / ProjectSettings::kFileName).Apply();
  Application::RunBeforeSceneLoad();
  world_->LoadSceneNow(firstScene);
}

Runtime::~Runtime() {
  // Runs while the world, its assets and its settings are still there for the quit handlers to
  // use.
  Shutdown();
  // The assets this run loaded end with its world.
  Assets::Reset();
  if (appliedSettings_) ProjectSettings::RestoreDefaults();
}

void Runtime::RunFrames(int frames, double dt) {
  for (int i = 0; i < frames && !world_->quitRequested(); ++i) world_->Step(dt);
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_->DeliverApplicationQuit();
  Preferences::SaveIfChanged();
}

void Runtime::RunPaced(const std::atomic<bool>& stop) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto next = last;
  while (!stop && !world_->quitRequested()) {
    int fps = Application::targetFrameRate();
    auto period = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 1.0 / 60.0);
    // The deadline advances from the previous deadline, not from the moment of waking, so small
    // oversleeps do not add up.
    next += std::chrono::duration_cast<clock::duration>(period);
    auto now = clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;  // fell behind: do not try to catch up
    now = clock::now();
    world_->Step(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

}  // namespace engine
