/*
 * Answers whether the splash is over, either from a forced value or by comparing the world's real
 * time with the set duration. A forced value wins until ResetToDefaults clears it.
 */
#include "engine/screen/SplashScreen.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"

namespace engine {

bool SplashScreen::isFinished() {
  if (forced_) return forcedValue_;
  // Tested before the world is looked up, so a zero duration counts as finished even with no world
  // running.
  if (duration_ <= 0.0f) return true;
  World* world = World::Find(nullptr);  // no world: the splash has not started
  return world && world->RealtimeSinceStartup() >= static_cast<double>(duration_);
}

void SplashScreen::set_isFinished(bool finished) {
  forced_ = true;
  forcedValue_ = finished;
}

void SplashScreen::set_duration(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Debug::LogError(Format("SplashScreen.duration: {0} is not a duration in seconds", seconds));
    return;
  }
  duration_ = seconds;
}

void SplashScreen::ResetToDefaults() {
  duration_ = 0.0f;
  forced_ = false;
  forcedValue_ = false;
}

}  // namespace engine
