/*
 * Answers Java bridge calls on the desktop: it recognises a small set of Android classes, methods
 * and fields, and raises a JavaException for the rest. References it hands out carry a kind and a
 * class name, which every later call uses to choose its branch. Vibrations, orientation requests
 * and calls on made-up objects are recorded under one mutex, from which tests can copy them. Some
 * calls also have an effect: a rumble, a turn of the simulated screen, or a share written to a log
 * and answered by a message. Those effects run after the mutex has been released.
 */
#include "engine/android/DesktopJavaBridge.h"

#include <time.h>

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/core/Application.h"
#include "engine/core/Messaging.h"
#include "engine/io/File.h"
#include "engine/screen/Screen.h"

#include "engine/src/android/DesktopRumble.h"

namespace engine {

namespace {

// One concrete type stands behind every reference this bridge gives out. The effect member means
// something only when kind is Effect; CallStaticObject fills it and CallVoid reads it on vibrate.
struct DesktopObject : JavaObject {
  enum class Kind { Class, Activity, Vibrator, Effect, Stub };
  DesktopObject(Kind k, std::string n) : kind(k), name(std::move(n)) {}
  Kind kind;
  std::string name;  // class name
  DesktopJavaBridge::Vibration effect;
};

const char* const kVersion = "android.os.Build$VERSION";
const char* const kVibrationEffect = "android.os.VibrationEffect";

// The dynamic_cast turns a reference made by another bridge into a Java-style exception instead of
// a bad read of kind and name.
const DesktopObject& Own(const JavaObject& o) {
  auto* d = dynamic_cast<const DesktopObject*>(&o);
  if (!d) throw JavaException("java.lang.IllegalArgumentException: not a reference of this bridge");
  return *d;
}

// Used for both error messages and recorded calls, so its format shows up in stubCalls. A string
// ab followed by the long 5 gives "ab", 5L; quotes inside a string are not escaped.
std::string Describe(const JavaArgs& args) {
  std::string out;
  for (const auto& a : args) {
    if (!out.empty()) out += ", ";
    switch (a.kind()) {
      case JavaArg::Kind::String:
        out += '"';
        out += a.str();
        out += '"';
        break;
      case JavaArg::Kind::Bool: out += a.boolean() ? "true" : "false"; break;
      case JavaArg::Kind::Int: out += std::to_string(a.i()); break;
      case JavaArg::Kind::Long: out += std::to_string(a.l()) + "L"; break;
      case JavaArg::Kind::Object: out += "<object>"; break;
    }
  }
  return out;
}

// Count and kinds must match exactly, with no widening: vibrate given an Int does not match the
// Long form and ends in NoSuchMethodError.
bool Shape(const JavaArgs& args, std::initializer_list<JavaArg::Kind> kinds) {
  if (args.size() != kinds.size()) return false;
  std::size_t i = 0;
  for (auto k : kinds)
    if (args[i++].kind() != k) return false;
  return true;
}

// Being noreturn lets methods with a result end in this call without a return statement.
[[noreturn]] void NoSuchMethod(const DesktopObject& o, const std::string& method, const JavaArgs& args) {
  throw JavaException("java.lang.NoSuchMethodError: " + o.name + "." + method + "(" + Describe(args) + ")");
}

JavaRef Make(DesktopObject::Kind kind, std::string name) { return std::make_unique<DesktopObject>(kind, std::move(name)); }

// A recorded vibration as a rumble: one-shots and plain ones for their length (the default
// amplitude at half strength), predefined effects as the short pulses they stand for.
void Rumble(const DesktopJavaBridge::Vibration& v) {
  using Kind = DesktopJavaBridge::Vibration::Kind;
  if (v.kind == Kind::Predefined) {
    // The numbers are the ones GetStaticInt returns for the EFFECT_ fields, so both places must
    // change together. Another number plays nothing, although CallVoid has already recorded it.
    switch (v.effect) {
      case 0: DesktopRumble::Play(0.6f, 20); break;   // click
      case 1: DesktopRumble::Play(0.8f, 80); break;   // double click
      case 2: DesktopRumble::Play(0.3f, 10); break;   // tick
      case 5: DesktopRumble::Play(1.0f, 50); break;   // heavy click
      default: break;
    }
    return;
  }
  // An amplitude of 255 gives 1.0 and 51 gives 0.2. Plain vibrations carry no amplitude and the
  // default one is -1, so both take the 0.5 branch.
  const float strength = v.kind == Kind::OneShot && v.amplitude > 0 ? v.amplitude / 255.0f : 0.5f;
  DesktopRumble::Play(strength, v.milliseconds);
}

}  // namespace

std::shared_ptr<DesktopJavaBridge> DesktopJavaBridge::Shared() {
  static std::shared_ptr<DesktopJavaBridge> bridge = std::make_shared<DesktopJavaBridge>();
  return bridge;
}

// Pins all four sizes under one lock, so CallFloat cannot see a mix of old and new values between
// threads. They hold until FollowWindow.
void DesktopJavaBridge::SetScreenSize(int widthPixels, int heightPixels, int widthPoints, int heightPoints) {
  std::lock_guard lock(mutex_);
  pinned_ = true;
  widthPixels_ = static_cast<float>(widthPixels);
  heightPixels_ = static_cast<float>(heightPixels);
  widthPoints_ = static_cast<float>(widthPoints);
  heightPoints_ = static_cast<float>(heightPoints);
}

// The pinned numbers stay stored but are ignored; CallFloat reads the window's sizes from Screen
// again.
void DesktopJavaBridge::FollowWindow() {
  std::lock_guard lock(mutex_);
  pinned_ = false;
}

std::string DesktopJavaBridge::shareReceiver() const {
  std::lock_guard lock(mutex_);
  return shareReceiver_;
}

void DesktopJavaBridge::set_shareReceiver(std::string objectName) {
  std::lock_guard lock(mutex_);
  shareReceiver_ = std::move(objectName);
}

// Returns a copy, as the other record getters do, so the caller can walk it without the lock while
// new calls are being recorded.
std::vector<DesktopJavaBridge::Vibration> DesktopJavaBridge::vibrations() const {
  std::lock_guard lock(mutex_);
  return vibrations_;
}

std::vector<std::string> DesktopJavaBridge::orientationCalls() const {
  std::lock_guard lock(mutex_);
  return orientationCalls_;
}

DesktopJavaBridge::Orientation DesktopJavaBridge::orientation() const {
  std::lock_guard lock(mutex_);
  return orientation_;
}

std::vector<std::string> DesktopJavaBridge::stubCalls() const {
  std::lock_guard lock(mutex_);
  return stubCalls_;
}

// Empties the three call lists only. The last orientation, the share receiver and any pinned size
// stay as they are.
void DesktopJavaBridge::ClearRecords() {
  std::lock_guard lock(mutex_);
  vibrations_.clear();
  orientationCalls_.clear();
  stubCalls_.clear();
}

JavaRef DesktopJavaBridge::FindClass(const std::string& name) {
  if (name == kVersion || name == kVibrationEffect) return Make(DesktopObject::Kind::Class, name);
  throw JavaException("java.lang.ClassNotFoundException: " + name);
}

int DesktopJavaBridge::GetStaticInt(const JavaObject& cls, const std::string& field) {
  const DesktopObject& c = Own(cls);
  // With 0 here, a caller's test such as SDK_INT >= 26 is false on desktop, even though the
  // VibrationEffect class can be found.
  if (c.kind == DesktopObject::Kind::Class && c.name == kVersion && field == "SDK_INT") return 0;
  if (c.kind == DesktopObject::Kind::Class && c.name == kVibrationEffect) {
    if (field == "EFFECT_CLICK") return 0;
    if (field == "EFFECT_DOUBLE_CLICK") return 1;
    if (field == "EFFECT_TICK") return 2;
    if (field == "EFFECT_HEAVY_CLICK") return 5;
    if (field == "DEFAULT_AMPLITUDE") return -1;
  }
  throw JavaException("java.lang.NoSuchFieldError: " + c.name + "." + field);
}

JavaRef DesktopJavaBridge::CallStaticObject(const JavaObject& cls, const std::string& method, const JavaArgs& args) {
  const DesktopObject& c = Own(cls);
  if (c.kind == DesktopObject::Kind::Class && c.name == kVibrationEffect) {
    // Built before the method name is checked; when neither factory matches, the unique_ptr frees
    // it as NoSuchMethod throws.
    auto effect = std::make_unique<DesktopObject>(DesktopObject::Kind::Effect, kVibrationEffect);
    if (method == "createOneShot" && Shape(args, {JavaArg::Kind::Long, JavaArg::Kind::Int})) {
      // The order is kind, milliseconds, amplitude, effect number: createOneShot(40L, 128) becomes
      // OneShot, 40, 128, 0.
      effect->effect = {Vibration::Kind::OneShot, args[0].l(), args[1].i(), 0};
      return effect;
    }
    if (method == "createPredefined" && Shape(args, {JavaArg::Kind::Int})) {
      effect->effect = {Vibration::Kind::Predefined, 0, 0, args[0].i()};
      return effect;
    }
  }
  NoSuchMethod(c, method, args);
}

// Any class name is accepted here, unlike in FindClass. The result is a stub whose calls are
// recorded or, for the two share methods, handled by Share.
JavaRef DesktopJavaBridge::NewObject(const std::string& className, const JavaArgs& args) {
  std::lock_guard lock(mutex_);
  stubCalls_.push_back(className + ".<init>(" + Describe(args) + ")");
  return Make(DesktopObject::Kind::Stub, className);
}

// Returns false, with nothing recorded, when the name or argument shape is not one of the two
// share calls; CallVoid then records it as an ordinary stub call.
bool DesktopJavaBridge::Share(const std::string& className, const std::string& method, const JavaArgs& args) {
  using K = JavaArg::Kind;
  const bool post = method == "postTwitterOrFacebook" && Shape(args, {K::Bool, K::String, K::String, K::String});
  const bool chooser = method == "createChooser" && Shape(args, {K::String, K::String});
  if (!post && !chooser) return false;
  using Json = nlohmann::ordered_json;
  Json line = {{"class", className}, {"method", method}, {"args", Json::array()}};
  for (const JavaArg& a : args) {
    // Shape has already limited the arguments to Bool and String, so whatever is not a Bool can be
    // read with str().
    if (a.kind() == K::Bool) line["args"].push_back(a.boolean());
    else line["args"].push_back(a.str());
  }
  std::string receiver;
  {
    // The lock covers only the record and the copy of the receiver's name. The file write and the
    // message below run without it, so code reached from the message can use the bridge.
    std::lock_guard lock(mutex_);
    stubCalls_.push_back(className + "." + method + "(" + Describe(args) + ")");
    receiver = shareReceiver_;
  }
  // Texts that are not UTF-8 are written with replacement characters rather than lost.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  try {
    // One JSON object per line. A failed write is logged and goes no further, so the receiver
    // still gets its result message.
    File::AppendAllText(Application::persistentDataPath() + "/" + kShareLogFile, text + "\n");
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Share bridge: cannot write ") + kShareLogFile + ": " + e.what());
  }
  Messaging::SendMessage(receiver, "OnShareManagerResult", "0");
  return true;
}

void DesktopJavaBridge::CallVoid(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  const DesktopObject& o = Own(object);
  // Share must come before the lock further down, because it takes the same mutex itself.
  if (o.kind == DesktopObject::Kind::Stub && Share(o.name, method, args)) return;
  if (o.kind == DesktopObject::Kind::Activity && args.empty() &&
      (method == "forceOrientationPortrait" || method == "forceOrientationLandscape")) {
    const bool portrait = method == "forceOrientationPortrait";
    {
      std::lock_guard lock(mutex_);
      orientationCalls_.push_back(method);
      orientation_ = portrait ? Orientation::Portrait : Orientation::Landscape;
    }
    // The simulated display turns; the window keeps its size, so asking again changes nothing.
    const ScreenOrientation target = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    // Called after the inner lock scope has closed, so the screen is never turned while the
    // records are locked.
    if (Screen::orientation() != target) Screen::set_orientation(target);
    return;
  }
  // A unique_lock, because the vibrate branches let go of it before the rumble; the first rumble
  // may have to open a device.
  std::unique_lock lock(mutex_);
  switch (o.kind) {
    case DesktopObject::Kind::Vibrator:
      if (method == "vibrate" && Shape(args, {JavaArg::Kind::Long})) {
        const Vibration recorded{Vibration::Kind::Plain, args[0].l(), 0, 0};
        vibrations_.push_back(recorded);
        lock.unlock();
        Rumble(recorded);
        return;
      }
      if (method == "vibrate" && Shape(args, {JavaArg::Kind::Object})) {
        const DesktopObject& effect = Own(*args[0].object());
        if (effect.kind == DesktopObject::Kind::Effect) {
          vibrations_.push_back(effect.effect);
          // Copied while the lock is held, then played from the copy after the unlock.
          const Vibration recorded = effect.effect;
          lock.unlock();
          Rumble(recorded);
          return;
        }
      }
      break;
    case DesktopObject::Kind::Stub:
      // A stub accepts every method name and argument list, so this branch never reaches
      // NoSuchMethod.
      stubCalls_.push_back(o.name + "." + method + "(" + Describe(args) + ")");
      return;
    default: break;
  }
  NoSuchMethod(o, method, args);
}

float DesktopJavaBridge::CallFloat(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  const DesktopObject& o = Own(object);
  if (o.kind == DesktopObject::Kind::Activity && args.empty()) {
    std::lock_guard lock(mutex_);
    if (method == "getWidthPixels") return pinned_ ? widthPixels_ : static_cast<float>(Screen::windowWidth());
    if (method == "getHeightPixels") return pinned_ ? heightPixels_ : static_cast<float>(Screen::windowHeight());
    if (method == "getPointWidth") return pinned_ ? widthPoints_ : static_cast<float>(Screen::windowPointWidth());
    if (method == "getPointHeight") return pinned_ ? heightPoints_ : static_cast<float>(Screen::windowPointHeight());
  }
  NoSuchMethod(o, method, args);
}

std::int64_t DesktopJavaBridge::CallLong(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  const DesktopObject& o = Own(object);
  if (o.kind == DesktopObject::Kind::Activity && args.empty() && method == "elapsedRealtime") {
    // Android's elapsedRealtime counts from boot, suspend included, as CLOCK_BOOTTIME does.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Whole seconds become milliseconds and the nanoseconds are cut down: 12 s and 345678901 ns
    // give 12345.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }
  NoSuchMethod(o, method, args);
}

JavaRef DesktopJavaBridge::CallObject(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  const DesktopObject& o = Own(object);
  if (o.kind == DesktopObject::Kind::Activity && method == "getSystemService" && Shape(args, {JavaArg::Kind::String})) {
    if (args[0].str() == "vibrator") return Make(DesktopObject::Kind::Vibrator, "android.os.Vibrator");
    throw JavaException("java.lang.IllegalArgumentException: no system service \"" + args[0].str() + "\" on desktop");
  }
  NoSuchMethod(o, method, args);
}

// Makes a new object on each call, so two activity references are equal in kind but not in
// address.
JavaRef DesktopJavaBridge::CurrentActivity() { return Make(DesktopObject::Kind::Activity, "android.app.Activity"); }

}  // namespace engine
