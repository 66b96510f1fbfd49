#pragma once
// The bridge to Android's Java classes: find a class, read a static int, call static and
// instance methods with boxed arguments, construct objects, reach the running activity.
// Every reference is a JavaRef, released when it goes out of scope (on failure paths too). A
// Java exception is cleared on the Java side and thrown here as JavaException.
//
// The installed bridge is the desktop stand-in unless something else is installed (the
// Android build installs its JNI form; tests install a fake).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exception.h"

namespace engine {

class JavaException : public Exception {
 public:
  using Exception::Exception;
  const char* TypeName() const noexcept override { return "AndroidJavaException"; }
};

// One reference to a Java object or class; destroying it releases the reference.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
};
using JavaRef = std::unique_ptr<JavaObject>;

// A boxed argument: string, bool, int, long or object.
class JavaArg {
 public:
  enum class Kind { String, Bool, Int, Long, Object };
  // NOLINTBEGIN(google-explicit-constructor): a call's arguments box implicitly
  JavaArg(const char* s) : kind_(Kind::String), s_(s) {}
  JavaArg(std::string s) : kind_(Kind::String), s_(std::move(s)) {}
  JavaArg(bool b) : kind_(Kind::Bool), i_(b) {}
  JavaArg(int i) : kind_(Kind::Int), i_(i) {}
  JavaArg(std::int64_t l) : kind_(Kind::Long), i_(l) {}
  JavaArg(const JavaObject& o) : kind_(Kind::Object), o_(&o) {}
  // NOLINTEND(google-explicit-constructor)

  Kind kind() const { return kind_; }
  const std::string& str() const { return s_; }
  bool boolean() const { return i_ != 0; }
  int i() const { return static_cast<int>(i_); }
  std::int64_t l() const { return i_; }
  const JavaObject* object() const { return o_; }

 private:
  Kind kind_;
  std::string s_;
  std::int64_t i_ = 0;
  const JavaObject* o_ = nullptr;
};
using JavaArgs = std::vector<JavaArg>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  virtual JavaRef FindClass(const std::string& name) = 0;
  virtual int GetStaticInt(const JavaObject& cls, const std::string& field) = 0;
  virtual JavaRef CallStaticObject(const JavaObject& cls, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaRef NewObject(const std::string& className, const JavaArgs& args) = 0;
  virtual void CallVoid(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  virtual float CallFloat(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  virtual std::int64_t CallLong(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaRef CallObject(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  // The running activity (the player class's currentActivity).
  virtual JavaRef CurrentActivity() = 0;

  static JavaBridge& Current();
  // Installs a bridge and returns the previous one; nullptr restores the default.
  static std::shared_ptr<JavaBridge> Install(std::shared_ptr<JavaBridge> bridge);
};

// Installs a bridge for its lifetime (tests).
class ScopedJavaBridge {
 public:
  explicit ScopedJavaBridge(std::shared_ptr<JavaBridge> bridge) : previous_(JavaBridge::Install(std::move(bridge))) {}
  ~ScopedJavaBridge() { JavaBridge::Install(previous_); }
  ScopedJavaBridge(const ScopedJavaBridge&) = delete;
  ScopedJavaBridge& operator=(const ScopedJavaBridge&) = delete;

 private:
  std::shared_ptr<JavaBridge> previous_;
};

}  // namespace engine
