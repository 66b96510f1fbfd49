#pragma once
// The game publisher's SDK, desktop stand-in: readiness, ready listeners, initialisation and
// the level notices. Readiness arrives on the main thread at the input step of a later
// frame, never inside the caller of Initialize: `ready_after_frames` frames after it, or
// from the start with `ready_at_start`. Ready listeners run once, when the SDK is ready;
// one whose owner has been destroyed is dropped. Each notice is logged and appended as a
// JSON line to sdk_events.log in the data folder:
//   {"ev":"level_started","level":1,"frame":3}
//   {"ev":"level_completed","level":1,"frame":90}   (and "name" when one is given)
// Initialisation and readiness are written the same way ("initialize", "ready").
// One SDK object per world; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Quorvane : public FrameSystem {
 public:
  struct Settings {
    bool ready_at_start = false;
    int ready_after_frames = 3;
  };
  // Initialisation parameters; the stand-in needs none.
  struct Params {};
  using ListenerId = std::uint64_t;

  // The running world's SDK.
  static Quorvane& Sdk();
  // For SDK objects created from now on (each new world's).
  static void SetSettings(Settings settings);
  static Settings GetSettings();
  static std::string EventLogPath();

  explicit Quorvane(World& world);

  bool IsReady() const { return ready_; }
  // `owner` bounds the listener's life; an empty owner means none.
  ListenerId AddReadyListener(const Ref<Object>& owner, std::function<void()> fn);
  void RemoveReadyListener(ListenerId id);
  void Initialize(const Params* params = nullptr);
  // `fn` runs at a later frame's input step, once the notice has been taken.
  void LevelStarted(std::int64_t level, std::function<void()> fn = {});
  void LevelCompleted(std::int64_t level, std::function<void()> fn = {}, const char* name = nullptr);

  void Input() override;

 private:
  struct Listener {
    ListenerId id;
    Ref<Object> owner;
    bool bound;
    std::function<void()> fn;
  };
  void Record(const std::string& ev, const std::int64_t* level, const char* name);

  World& world_;
  Settings settings_;
  bool ready_ = false;
  bool initializing_ = false;
  std::uint64_t readyFrame_ = 0;
  ListenerId nextId_ = 1;
  std::vector<Listener> listeners_;
  std::vector<std::function<void()>> completions_;
};

}  // namespace engine
