/*
 * Simulates an SDK inside a World: it becomes ready some frames after Initialize, calls back
 * listeners and level notices, and logs each event as a line of JSON. Calls from the game only
 * record and queue; Input, run by the world, delivers the callbacks. Settings are shared between
 * worlds behind a mutex, and each instance reads them once when it is constructed.
 */
#include "engine/sdk/Quorvane.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/base/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/io/File.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {
std::mutex settingsMutex;
Quorvane::Settings& SharedSettings() {
  static Quorvane::Settings settings;
  return settings;
}
}  // namespace

Quorvane& Quorvane::Sdk() { return World::Require().GetSystem<Quorvane>(); }

void Quorvane::SetSettings(Settings settings) {
  std::lock_guard lock(settingsMutex);
  SharedSettings() = settings;
}

Quorvane::Settings Quorvane::GetSettings() {
  std::lock_guard lock(settingsMutex);
  return SharedSettings();
}

std::string Quorvane::EventLogPath() { return Application::persistentDataPath() + "/sdk_events.log"; }

// Members are initialised in the order of their declaration, so settings_ has to be declared ahead
// of ready_, which reads it.
Quorvane::Quorvane(World& world) : world_(world), settings_(GetSettings()), ready_(settings_.ready_at_start) {}

Quorvane::ListenerId Quorvane::AddReadyListener(const Ref<Object>& owner, std::function<void()> fn) {
  if (!fn) throw ArgumentNullException("Value cannot be null. (Parameter 'listener')");
  ListenerId id = nextId_++;
  // The stored flag tells a listener that never had an owner, which is kept, from one whose owner
  // has since been destroyed, which is dropped.
  listeners_.push_back({id, owner, static_cast<bool>(owner.handle()), std::move(fn)});
  return id;
}

void Quorvane::RemoveReadyListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Quorvane::Initialize(const Params*) {
  Record("initialize", nullptr, nullptr);
  if (ready_ || initializing_) return;
  initializing_ = true;
  // Initialised in frame 100 with a delay of 3, it is ready at the first Input from frame 103 on;
  // a negative delay counts as 0.
  readyFrame_ = world_.time().frameCount + static_cast<std::uint64_t>(std::max(settings_.ready_after_frames, 0));
}

void Quorvane::LevelStarted(std::int64_t level, std::function<void()> fn) {
  Record("level_started", &level, nullptr);
  // Waits for the next Input, whether or not the SDK is ready.
  if (fn) completions_.push_back(std::move(fn));
}

void Quorvane::LevelCompleted(std::int64_t level, std::function<void()> fn, const char* name) {
  Record("level_completed", &level, name);
  if (fn) completions_.push_back(std::move(fn));
}

void Quorvane::Input() {
  if (initializing_ && world_.time().frameCount >= readyFrame_) {
    initializing_ = false;
    ready_ = true;
    Record("ready", nullptr, nullptr);
  }
  // Snapshots: callbacks may add listeners or send notices, which wait for the next frame.
  if (!completions_.empty()) {
    auto due = std::move(completions_);
    completions_.clear();
    for (auto& fn : due) World::Guard(fn);
  }
  std::erase_if(listeners_, [](const Listener& l) { return l.bound && !l.owner; });
  if (!ready_ || listeners_.empty()) return;
  // Each listener is called once and then forgotten. One added after the SDK is ready is called at
  // the next Input.
  auto due = std::move(listeners_);
  listeners_.clear();
  for (auto& l : due) {
    if (l.bound && !l.owner) continue;  // destroyed by an earlier listener
    World::Guard(l.fn);
  }
}

void Quorvane::Record(const std::string& ev, const std::int64_t* level, const char* name) {
  Json line = Json::object();
  line["ev"] = ev;
  if (level) line["level"] = *level;
  if (name) line["name"] = name;
  line["frame"] = world_.time().frameCount;
  std::string text;
  try {
    text = line.dump();
  } catch (const Json::exception&) {  // a name that is not UTF-8
    // The name is replaced with null so that the second dump succeeds and the event is still
    // recorded.
    line["name"] = Json();
    text = line.dump();
  }
  Debug::Log("Quorvane: " + text);
  // A failed write is logged and goes no further, so the game's call into the SDK still returns
  // normally.
  try {
    File::AppendAllText(EventLogPath(), text + "\n");
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Quorvane: cannot write sdk_events.log: ") + e.what());
  }
}

}  // namespace engine
