#pragma once
// A scripted Android bridge for tests: answers a settable SDK level, activity sizes and
// elapsed time, records every call as a line of text, counts live references, and throws a
// Java exception from the call named in `throwOn`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.h"

namespace testing_support {

class FakeJavaBridge : public engine::JavaBridge {
 public:
  int sdkLevel = 0;
  std::map<std::string, float> activityFloats;  // "getWidthPixels" -> 1079.9
  std::int64_t elapsedRealtime = 0;
  std::string throwOn;  // a class, field or method name

  // "FindClass android.os.VibrationEffect", "GetStaticInt android.os.VibrationEffect.EFFECT_CLICK",
  // "CallStaticObject android.os.VibrationEffect.createOneShot(20L, -1)",
  // "CallVoid vibrator.vibrate(effect:createOneShot(20L, -1))", ...
  std::vector<std::string> calls;
  int liveReferences() const { return *live_; }
  // The vibrate calls only.
  std::vector<std::string> Vibrations() const;

  engine::JavaRef FindClass(const std::string& name) override;
  int GetStaticInt(const engine::JavaObject& cls, const std::string& field) override;
  engine::JavaRef CallStaticObject(const engine::JavaObject& cls, const std::string& method,
                                   const engine::JavaArgs& args) override;
  engine::JavaRef NewObject(const std::string& className, const engine::JavaArgs& args) override;
  void CallVoid(const engine::JavaObject& object, const std::string& method, const engine::JavaArgs& args) override;
  float CallFloat(const engine::JavaObject& object, const std::string& method, const engine::JavaArgs& args) override;
  std::int64_t CallLong(const engine::JavaObject& object, const std::string& method,
                        const engine::JavaArgs& args) override;
  engine::JavaRef CallObject(const engine::JavaObject& object, const std::string& method,
                             const engine::JavaArgs& args) override;
  engine::JavaRef CurrentActivity() override;

 private:
  engine::JavaRef Make(std::string label);
  std::string Call(const std::string& kind, const engine::JavaObject& target, const std::string& member,
                   const engine::JavaArgs* args);
  std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

}  // namespace testing_support
