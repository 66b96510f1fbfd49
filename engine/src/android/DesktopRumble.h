#pragma once
// The desktop's stand-in for the phone's vibrator: a rumble on the first haptic device SDL
// finds (a game pad, say), once the application's window has started SDL. Headless runs and
// machines without one do nothing.
#include <cstdint>

namespace engine::DesktopRumble {
// strength 0 to 1.
void Play(float strength, std::int64_t milliseconds);
}  // namespace engine::DesktopRumble
