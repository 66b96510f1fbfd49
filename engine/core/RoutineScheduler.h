#pragma once
// Runs started routines: resumes each when its wait is over, in start order, and ends
// them when stopped, when their host object is deactivated or destroyed, or when they
// throw (logged, the frame goes on).
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/base/Ref.h"

namespace engine {

class MonoBehaviour;
class GameObject;
class World;

struct RoutineEntry {
  std::uint64_t id = 0;
  World* world = nullptr;  // the scheduler's
  ObjectHandle host;
  GameObject* hostObject = nullptr;
  Routine root;
  Routine::Handle leaf{};
  WaitKind wait = WaitKind::None;
  double start = 0;
  double seconds = 0;
  std::uint64_t frame = 0;
  std::uint64_t fixedStep = 0;
  std::uint64_t target = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  Coroutine Start(MonoBehaviour& host, Routine routine);
  void Stop(std::uint64_t id);
  void StopAllHostedBy(const GameObject* go);
  void StopAllOf(ObjectHandle host);
  bool IsRunning(std::uint64_t id) const;
  std::size_t count() const { return byId_.size(); }

  // Phases of the frame.
  void RunFrame();       // frame, seconds, routine and predicate waits
  void RunFixedStep();   // fixed-step waits
  void RunEndOfFrame();  // end-of-frame waits

 private:
  enum class Phase { Frame, Fixed, EndOfFrame };
  bool Ready(const RoutineEntry& e, Phase phase) const;
  void Resume(RoutineEntry& e);
  void Finish(RoutineEntry& e);
  void Compact();
  template <class Pred>
  void RunPhase(Phase phase, Pred&& extra);

  World& world_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;  // start order
  std::unordered_map<std::uint64_t, RoutineEntry*> byId_;
  std::uint64_t nextId_ = 0;
  bool finishedSinceScan_ = false;
  int depth_ = 0;
};

}  // namespace engine
