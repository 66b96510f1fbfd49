#pragma once
// The frame clocks of the running world.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();  // scaled; the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static void set_smoothDeltaTime(float value);
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float value);
  static float fixedUnscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  static void set_timeScale(float value);
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float value);
  static int frameCount();
  static bool inFixedTimeStep();
  // The system's millisecond tick (signed 32-bit, wraps); compare through uint32 differences.
  static std::int32_t TickCount();
};

}  // namespace engine
