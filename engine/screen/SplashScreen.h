#pragma once
// The start-up splash screen's state. The splash lasts `duration` seconds of real time from
// the start of the running world (0 on desktop, so it is finished at once); with no world
// running, only a zero duration counts as finished. Tests set the flag directly.
namespace engine {

class SplashScreen {
 public:
  static bool isFinished();
  // Holds the flag at this value (tests) until ResetToDefaults.
  static void set_isFinished(bool finished);
  static float duration() { return duration_; }
  // Seconds; a value that is not finite or below 0 logs an error and changes nothing.
  static void set_duration(float seconds);
  static void ResetToDefaults();

 private:
  static inline float duration_ = 0.0f;
  static inline bool forced_ = false;
  static inline bool forcedValue_ = false;
};

}  // namespace engine
