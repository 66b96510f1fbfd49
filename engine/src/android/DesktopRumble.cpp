/*
 * Opens the first haptic device when first needed and plays rumbles on it, with one mutex guarding
 * the device and its state.
 */
#include "engine/src/android/DesktopRumble.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

namespace engine::DesktopRumble {

namespace {
std::mutex mutex;
SDL_Haptic* haptic = nullptr;
bool tried = false;

SDL_Haptic* Device() {
  if (tried) return haptic;
  // Only where the window has started SDL: headless runs never probe input devices.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  // Set only after the video check, so calls made before the window exists do not use up the
  // single attempt; a failure after this point is final.
  tried = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
  haptic = SDL_HapticOpen(0);
  if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
    SDL_HapticClose(haptic);
    haptic = nullptr;
  }
  return haptic;
}
}  // namespace

void Play(float strength, std::int64_t milliseconds) {
  std::lock_guard lock(mutex);
  SDL_Haptic* h = Device();
  if (!h || milliseconds <= 0) return;
  SDL_HapticRumblePlay(h, std::clamp(strength, 0.0f, 1.0f),
                       static_cast<Uint32>(std::min<std::int64_t>(milliseconds, 5000)));
}

}  // namespace engine::DesktopRumble
