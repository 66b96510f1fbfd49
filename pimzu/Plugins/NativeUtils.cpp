/*
 * Reaches Android through the Java bridge: fetch the current activity or a class, check the
 * reference, then call a method by name. The vibration patterns all funnel into _VibrationAndroid,
 * which picks among three ways to vibrate according to the SDK level and effect name. Size,
 * orientation and clock calls go to methods of the activity itself, so that activity must provide
 * them under exactly these names.
 */
#include "pimzu/Plugins/NativeUtils.h"

#include "engine/android/Handheld.h"
#include "engine/android/JavaBridge.h"
#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"

using engine::JavaBridge;
using engine::JavaRef;

namespace {
// A Java null comes back as an empty reference; calling through it is a null reference.
const engine::JavaObject& Use(const JavaRef& ref) {
  // Turns an empty reference into an exception at the point of use, before it would be
  // dereferenced.
  if (!ref) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
  return *ref;
}
}  // namespace

void NativeUtils::PlayVibration(VibrationType vibrationType) {
  switch (vibrationType) {
    case VibrationType::Once: PlayVibrationOnce(); break;
    case VibrationType::OnceStrong: PlayVibrationOnceStrong(); break;
    case VibrationType::OnceWeak: PlayVibrationOnceWeak(); break;
    case VibrationType::DoubleStrong: PlayVibrationDoubleStrong(); break;
    case VibrationType::DoubleWeak: PlayVibrationDoubleWeak(); break;
    case VibrationType::Triple: PlayVibrationTriple(); break;
    // None and unlisted values, such as a stored 7, vibrate nothing and raise no error.
    default: break;
  }
}

void NativeUtils::PlayVibrationOnce() { _VibrationAndroid(vEffectClick, 20); }
void NativeUtils::PlayVibrationOnceStrong() { _VibrationAndroid(vEffectHClick, 50); }
void NativeUtils::PlayVibrationOnceWeak() { _VibrationAndroid(vEffectTick, 10); }
void NativeUtils::PlayVibrationDoubleStrong() { _VibrationAndroid(vEffectDClick, 80); }
// The one-shot marker bypasses the predefined effects, so the duration counts at every SDK level.
void NativeUtils::PlayVibrationDoubleWeak() { _VibrationAndroid(vEffectOneShot, 100); }
void NativeUtils::PlayVibrationTriple() { _VibrationAndroid(vEffectOneShot, 200); }

void NativeUtils::_VibrationAndroid(const std::string& effectType, std::int64_t msec) {
  JavaBridge& bridge = JavaBridge::Current();
  JavaRef activity = bridge.CurrentActivity();
  JavaRef vibrator = bridge.CallObject(Use(activity), "getSystemService", {"vibrator"});
  // VibrationEffect exists from API 26; below that, the plain millisecond overload is used and the
  // effect name is ignored. Returning here also keeps FindClass from asking for a class the device
  // lacks.
  if (androidOSVersion() < 26) {
    bridge.CallVoid(Use(vibrator), "vibrate", {msec});
    return;
  }
  JavaRef effectClass = bridge.FindClass("android.os.VibrationEffect");
  JavaRef effect;
  // createPredefined needs API 29. PlayVibrationOnce thus gives a 20 ms one-shot on 28, but
  // EFFECT_CLICK on 29, where msec is unused.
  if (effectType != vEffectOneShot && androidOSVersion() >= 29) {
    int id = bridge.GetStaticInt(Use(effectClass), effectType);
    effect = bridge.CallStaticObject(Use(effectClass), "createPredefined", {id});
  } else {
    int amplitude = bridge.GetStaticInt(Use(effectClass), "DEFAULT_AMPLITUDE");
    // msec must stay a 64-bit integer and amplitude an int, matching createOneShot(long, int).
    effect = bridge.CallStaticObject(Use(effectClass), "createOneShot", {msec, amplitude});
  }
  bridge.CallVoid(Use(vibrator), "vibrate", {Use(effect)});
}

void NativeUtils::_Vibration() { engine::Handheld::Vibrate(); }

int NativeUtils::androidOSVersion() {
  JavaBridge& bridge = JavaBridge::Current();
  // The dollar sign is Java's binary name for the nested class Build.VERSION.
  JavaRef version = bridge.FindClass("android.os.Build$VERSION");
  return bridge.GetStaticInt(Use(version), "SDK_INT");
}

int NativeUtils::getAndroidApiLevel() {
  int level = androidOSVersion();
  engine::Debug::Log(std::to_string(level));
  return level;
}

float NativeUtils::CallActivityFloat(const char* method) {
  JavaBridge& bridge = JavaBridge::Current();
  JavaRef activity = bridge.CurrentActivity();
  return bridge.CallFloat(Use(activity), method, {});
}

int NativeUtils::getWidth() { return engine::SaturatingCast<int>(CallActivityFloat("getWidthPixels")); }
int NativeUtils::getHeight() { return engine::SaturatingCast<int>(CallActivityFloat("getHeightPixels")); }
int NativeUtils::getPointWidth() { return engine::SaturatingCast<int>(CallActivityFloat("getPointWidth")); }
int NativeUtils::getPointHeight() { return engine::SaturatingCast<int>(CallActivityFloat("getPointHeight")); }

void NativeUtils::forceOrientationPortrait() {
  JavaBridge& bridge = JavaBridge::Current();
  JavaRef activity = bridge.CurrentActivity();
  bridge.CallVoid(Use(activity), "forceOrientationPortrait", {});
}

void NativeUtils::forceOrientationLandscape() {
  JavaBridge& bridge = JavaBridge::Current();
  JavaRef activity = bridge.CurrentActivity();
  bridge.CallVoid(Use(activity), "forceOrientationLandscape", {});
}

std::int64_t NativeUtils::systemClockTime() {
  JavaBridge& bridge = JavaBridge::Current();
  JavaRef activity = bridge.CurrentActivity();
  // Integer division drops the remainder: 12999 ms becomes 12.
  return bridge.CallLong(Use(activity), "elapsedRealtime", {}) / 1000;
}
