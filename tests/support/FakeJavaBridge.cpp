/*
 * Stands in for the Java side by turning each call into a line of text in `calls` and answering
 * from settable fields or a small table. Objects it hands out carry a label, and later calls print
 * that label as their target or argument, so a line shows where its objects came from. Most calls
 * on an object or class go through Call, which records first and then throws if the member is the
 * one named in throwOn.
 */
#include "tests/support/FakeJavaBridge.h"

namespace testing_support {

namespace {

// Adds one to the shared count while it lives. Holding the counter by shared_ptr lets an object
// outlive the bridge and still count itself out.
struct FakeObject : engine::JavaObject {
  // The body must use live_: the parameter `live` has been moved from and is null by then.
  FakeObject(std::string l, std::shared_ptr<int> live) : label(std::move(l)), live_(std::move(live)) { ++*live_; }
  ~FakeObject() override { --*live_; }
  std::string label;
  std::shared_ptr<int> live_;
};

// The cast is to a reference, so an object that this bridge did not make throws std::bad_cast.
const std::string& LabelOf(const engine::JavaObject& o) { return dynamic_cast<const FakeObject&>(o).label; }

// Strings are quoted and longs end in L, so a test can tell 20L from 20 and "1" from 1.
std::string Describe(const engine::JavaArgs& args) {
  std::string out;
  for (const auto& a : args) {
    if (!out.empty()) out += ", ";
    switch (a.kind()) {
      case engine::JavaArg::Kind::String:
        out += '"';
        out += a.str();
        out += '"';
        break;
      case engine::JavaArg::Kind::Bool: out += a.boolean() ? "true" : "false"; break;
      case engine::JavaArg::Kind::Int: out += std::to_string(a.i()); break;
      case engine::JavaArg::Kind::Long: out += std::to_string(a.l()) + "L"; break;
      case engine::JavaArg::Kind::Object: out += LabelOf(*a.object()); break;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> FakeJavaBridge::Vibrations() const {
  std::vector<std::string> out;
  // The prefix ends with the opening bracket, so a longer method name does not match. Cutting off
  // "CallVoid vibrator." leaves "vibrate(...)".
  for (const auto& c : calls)
    if (c.starts_with("CallVoid vibrator.vibrate(")) out.push_back(c.substr(std::string("CallVoid vibrator.").size()));
  return out;
}

engine::JavaRef FakeJavaBridge::Make(std::string label) { return std::make_unique<FakeObject>(std::move(label), live_); }

std::string FakeJavaBridge::Call(const std::string& kind, const engine::JavaObject& target, const std::string& member,
                                 const engine::JavaArgs* args) {
  std::string line = kind + " " + LabelOf(target) + "." + member;
  // Null for a field access, which is then written without brackets; a method without arguments
  // still gets "()".
  if (args) {
    line += '(';
    line += Describe(*args);
    line += ')';
  }
  // Recorded before the throw, so a failed call shows up in `calls` too.
  calls.push_back(line);
  if (member == throwOn) throw engine::JavaException("java.lang.RuntimeException: " + member);
  return line;
}

engine::JavaRef FakeJavaBridge::FindClass(const std::string& name) {
  calls.push_back("FindClass " + name);
  if (name == throwOn) throw engine::JavaException("java.lang.ClassNotFoundException: " + name);
  return Make(name);
}

int FakeJavaBridge::GetStaticInt(const engine::JavaObject& cls, const std::string& field) {
  Call("GetStaticInt", cls, field, nullptr);
  // Answered for whatever class is asked; other fields come from the table, and an unknown one
  // throws as a missing Java field would.
  if (field == "SDK_INT") return sdkLevel;
  static const std::map<std::string, int> effects = {{"EFFECT_CLICK", 0},      {"EFFECT_DOUBLE_CLICK", 1},
                                                     {"EFFECT_TICK", 2},       {"EFFECT_HEAVY_CLICK", 5},
                                                     {"DEFAULT_AMPLITUDE", -1}};
  auto it = effects.find(field);
  if (it == effects.end()) throw engine::JavaException("java.lang.NoSuchFieldError: " + field);
  return it->second;
}

engine::JavaRef FakeJavaBridge::CallStaticObject(const engine::JavaObject& cls, const std::string& method,
                                                 const engine::JavaArgs& args) {
  Call("CallStaticObject", cls, method, &args);
  // The label keeps the arguments, so a later vibrate line shows how its effect was made.
  std::string label = "effect:" + method;
  label += '(';
  label += Describe(args);
  label += ')';
  return Make(label);
}

engine::JavaRef FakeJavaBridge::NewObject(const std::string& className, const engine::JavaArgs& args) {
  std::string line = "NewObject " + className;
  line += '(';
  line += Describe(args);
  line += ')';
  calls.push_back(line);
  // There is no target object here, so throwOn is matched against the class name.
  if (className == throwOn) throw engine::JavaException("java.lang.ClassNotFoundException: " + className);
  return Make(className);
}

void FakeJavaBridge::CallVoid(const engine::JavaObject& object, const std::string& method, const engine::JavaArgs& args) {
  Call("CallVoid", object, method, &args);
}

float FakeJavaBridge::CallFloat(const engine::JavaObject& object, const std::string& method, const engine::JavaArgs& args) {
  Call("CallFloat", object, method, &args);
  // A method without an entry answers 0.
  auto it = activityFloats.find(method);
  return it == activityFloats.end() ? 0.0f : it->second;
}

std::int64_t FakeJavaBridge::CallLong(const engine::JavaObject& object, const std::string& method,
                                      const engine::JavaArgs& args) {
  Call("CallLong", object, method, &args);
  return elapsedRealtime;
}

engine::JavaRef FakeJavaBridge::CallObject(const engine::JavaObject& object, const std::string& method,
                                           const engine::JavaArgs& args) {
  Call("CallObject", object, method, &args);
  // A service is labelled with its requested name: getSystemService("vibrator") gives the
  // "vibrator" that Vibrations looks for.
  return Make(method == "getSystemService" && !args.empty() ? args[0].str() : method);
}

engine::JavaRef FakeJavaBridge::CurrentActivity() {
  calls.push_back("CurrentActivity");
  if (throwOn == "CurrentActivity") throw engine::JavaException("java.lang.IllegalStateException: no activity");
  return Make("activity");
}

}  // namespace testing_support
