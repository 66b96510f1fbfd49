#pragma once
// The Android bridge on a desktop: the running activity answers its size from the window
// (drawable pixels and points, Screen::window*) and its elapsed time from the boot-time
// clock; vibration and orientation calls are recorded (a vibration also rumbles the first
// haptic device SDL finds once a window runs; a forced orientation sets the
// simulated Screen::orientation and never resizes the window); the SDK level is 0; and
// objects made with NewObject are stubs that record what is called on them.
//
// The share bridge: a stub's "postTwitterOrFacebook(bool, string, string, string)" and
// "createChooser(string, string)" are also written as a JSON line to share_calls.log in the
// data folder, and answered with "0" (success) to OnShareManagerResult of the object named
// shareReceiver(), through SendMessage, so the answer arrives on the main thread at the next
// input step as it does on a phone.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.h"

namespace engine {

class DesktopJavaBridge : public JavaBridge {
 public:
  struct Vibration {
    enum class Kind { Plain, OneShot, Predefined };
    Kind kind = Kind::Plain;
    std::int64_t milliseconds = 0;  // Plain and OneShot
    int amplitude = 0;              // OneShot
    int effect = 0;                 // Predefined
  };
  enum class Orientation { Unforced, Portrait, Landscape };

  // The bridge installed by default on desktop.
  static std::shared_ptr<DesktopJavaBridge> Shared();

  // What the activity reports from now on instead of the window's size (tests): pixels and
  // points. FollowWindow goes back to the window.
  void SetScreenSize(int widthPixels, int heightPixels, int widthPoints, int heightPoints);
  void FollowWindow();

  // The scene object the share bridge answers, "ShareManager" unless set.
  std::string shareReceiver() const;
  void set_shareReceiver(std::string objectName);
  static constexpr const char* kShareLogFile = "share_calls.log";

  std::vector<Vibration> vibrations() const;
  // "forceOrientationPortrait" / "forceOrientationLandscape", one entry per call.
  std::vector<std::string> orientationCalls() const;
  Orientation orientation() const;
  // "<class>.<method>(<args>)" for every call on a NewObject stub.
  std::vector<std::string> stubCalls() const;
  void ClearRecords();

  JavaRef FindClass(const std::string& name) override;
  int GetStaticInt(const JavaObject& cls, const std::string& field) override;
  JavaRef CallStaticObject(const JavaObject& cls, const std::string& method, const JavaArgs& args) override;
  JavaRef NewObject(const std::string& className, const JavaArgs& args) override;
  void CallVoid(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  float CallFloat(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  std::int64_t CallLong(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  JavaRef CallObject(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  JavaRef CurrentActivity() override;

 private:
  // A share call on a stub: logged and answered; false for other calls.
  bool Share(const std::string& className, const std::string& method, const JavaArgs& args);

  mutable std::mutex mutex_;
  bool pinned_ = false;
  float widthPixels_ = 1080, heightPixels_ = 1920, widthPoints_ = 1080, heightPoints_ = 1920;
  std::string shareReceiver_ = "ShareManager";
  std::vector<Vibration> vibrations_;
  std::vector<std::string> orientationCalls_;
  Orientation orientation_ = Orientation::Unforced;
  std::vector<std::string> stubCalls_;
};

}  // namespace engine
