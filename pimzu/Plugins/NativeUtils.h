#pragma once
// The library's bridge to the Android side: vibration patterns on the device's vibrator, the
// SDK level, and the running activity's screen size, forced orientation and elapsed real
// time. Every call obtains the classes and objects it needs anew and releases them before
// it returns; bridge failures reach the caller. The alert, notification, review and haptic
// members do nothing on Android and do nothing here.
#include <cstdint>
#include <string>

#include "pimzu/Plugins/VibrationType.h"

class NativeUtils {
 public:
  NativeUtils() = delete;

  // Names of Android's predefined effects; the first is the marker for "no predefined
  // effect, use a one-shot".
  static inline const std::string vEffectOneShot = "EFFECT_DEFAULT_AMPLITUDE";
  static inline const std::string vEffectClick = "EFFECT_CLICK";
  static inline const std::string vEffectDClick = "EFFECT_DOUBLE_CLICK";
  static inline const std::string vEffectHClick = "EFFECT_HEAVY_CLICK";
  static inline const std::string vEffectTick = "EFFECT_TICK";

  static void PlayVibration(VibrationType vibrationType);
  static void PlayVibrationOnce();
  static void PlayVibrationOnceStrong();
  static void PlayVibrationOnceWeak();
  static void PlayVibrationDoubleStrong();
  static void PlayVibrationDoubleWeak();
  static void PlayVibrationTriple();

  // Logs the level as an information line and returns it.
  static int getAndroidApiLevel();

  // The activity's sizes, truncated toward zero.
  static int getWidth();
  static int getHeight();
  static int getPointWidth();
  static int getPointHeight();
  static void forceOrientationPortrait();
  static void forceOrientationLandscape();
  // Whole seconds since boot.
  static std::int64_t systemClockTime();

  static bool enableReviewWindow() { return false; }
  static void reviewWindow(const std::string& /*appid*/) {}
  static void InitNotification() {}
  static void RegisterNotification() {}
  static void CancelAllNotifications() {}
  static void ScheduleNotification(int /*triggerInSeconds*/, const std::string& /*title*/,
                                   const std::string& /*message*/, int /*id*/) {}
  static void ShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}
  static void PlayVibrationShortStrongOne() {}
  static void PlayVibrationShortStrongTwo() {}
  static void PlayVibrationShortWeakOne() {}
  static void PlayVibrationShortWeakTwo() {}
  static void PlayVibrationShortWeakThree() {}
  static void SetupHapticEngine() {}
  static void PlayHapticEngine(float /*intensity*/, float /*sharpness*/, float /*duration*/, float /*sustained*/) {}
  static void PlayHapticEngine(float /*intensity*/, float /*sharpness*/, float /*duration*/, float /*sustained*/,
                               int /*eventCount*/, float /*interval*/) {}

 private:
  static void _VibrationAndroid(const std::string& effectType, std::int64_t msec = 100);
  static void _Vibration();
  static int androidOSVersion();
  static float CallActivityFloat(const char* method);
};
