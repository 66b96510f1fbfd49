/*
 * Runs coroutines hosted by behaviours in three phases: frame, fixed step and end of frame. An
 * entry keeps the outermost coroutine as root and the one to resume next as leaf. An awaiter
 * records in the entry what it waits for, and a phase resumes the leaf once that condition holds.
 * Finishing takes the id out of the map at once, while the entry stays in the list until Compact
 * may erase it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"

namespace engine {

// ---- Routine and its awaiters ----------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The inner routine shares the outer one's entry, so its waits are recorded in the same place.
// Returning its handle starts it right away, and continuation keeps the coroutine to go back to.
std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
  auto& inner = handle_.promise();
  inner.entry = outer.promise().entry;
  inner.continuation = outer;
  return handle_;
}

void Routine::await_resume() {
  // A failure inside the awaited routine surfaces at the outer co_await, where it can be caught.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

bool Coroutine::IsRunning() const {
  // A handle of no running world names no running routine.
  World* w = id_ != 0 ? World::Find(nullptr) : nullptr;
  return w && w->routines().IsRunning(id_);
}

void Coroutine::await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::Routine, 0, id_); }

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::uint64_t target, std::function<bool()> predicate) {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;
  const TimeState& t = e->world->time();
  e->leaf = h;
  e->wait = kind;
  // The counts are stored so that Ready can ask for a later one: a next-frame wait set in frame 10
  // ends in frame 11 at the earliest.
  e->frame = t.frameCount;
  e->fixedStep = t.fixedStepCount;
  e->seconds = seconds;
  e->start = kind == WaitKind::RealSeconds ? e->world->RealtimeSinceStartup() : t.time;
  e->target = target;
  e->predicate = std::move(predicate);
}
}  // namespace detail

// ---- the scheduler ---------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) e->root = Routine();
}

Coroutine RoutineScheduler::Start(MonoBehaviour& host, Routine routine) {
  if (!routine) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++nextId_;
  entry->world = &world_;
  entry->host = host.handle();
  entry->hostObject = host.owner();
  Routine::Handle h = routine.Release();
  // The promise must know its entry before the first resume, or SetWait would find none and record
  // nothing.
  h.promise().entry = entry.get();
  entry->root = Routine(h);
  entry->leaf = h;
  RoutineEntry* e = entry.get();
  byId_[e->id] = e;
  entries_.push_back(std::move(entry));
  Coroutine handle(e->id);
  // The routine runs to its first wait before Start returns, so the returned handle may name a
  // routine that has already finished.
  Resume(*e);
  return handle;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->finished;
}

void RoutineScheduler::Finish(RoutineEntry& e) {
  if (e.finished) return;
  e.finished = true;
  byId_.erase(e.id);
  // Makes RunFrame go round again for routines that wait on this one.
  finishedSinceScan_ = true;
  // A frame may not destroy a coroutine that is executing; the runner does it afterwards.
  if (!e.running) e.root = Routine();
}

void RoutineScheduler::Stop(std::uint64_t id) {
  auto it = byId_.find(id);
  if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopAllHostedBy(const GameObject* go) {
  for (auto& e : entries_)
    if (!e->finished && e->hostObject == go) Finish(*e);
}

void RoutineScheduler::StopAllOf(ObjectHandle host) {
  for (auto& e : entries_)
    if (!e->finished && e->host == host) Finish(*e);
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  // Cleared before resuming, because the coroutine records its next wait while it runs.
  e.wait = WaitKind::None;
  e.predicate = nullptr;
  e.running = true;
  ++depth_;
  try {
    e.leaf.resume();
  } catch (...) {
    // Exceptions are captured by the promises; nothing reaches here.
    Debug::LogException(std::current_exception());
  }
  --depth_;
  e.running = false;
  // The routine was stopped during its own run. Finish left the frame alone then, and it is
  // destroyed here.
  if (e.finished) {
    e.root = Routine();
    return;
  }
  if (e.root.done()) {
    // The root's promise holds a failure that no routine caught.
    auto rootHandle = e.root.Release();
    // Copied out before destroy, since the promise lives inside the frame.
    auto ex = rootHandle.promise().exception;
    rootHandle.destroy();
    if (ex) Debug::LogException(ex);
    Finish(e);
  }
}

bool RoutineScheduler::Ready(const RoutineEntry& e, Phase phase) const {
  const TimeState& time = world_.time();
  switch (e.wait) {
    case WaitKind::NextFrame:
      return phase == Phase::Frame && time.frameCount > e.frame;
    case WaitKind::Seconds:
      // A wait of 0.5 seconds begun at time 2.0 ends in the first later frame whose time is at
      // least 2.5.
      return phase == Phase::Frame && time.frameCount > e.frame && time.time - e.start >= e.seconds;
    case WaitKind::RealSeconds:
      return phase == Phase::Frame && time.frameCount > e.frame &&
             world_.RealtimeSinceStartup() - e.start >= e.seconds;
    case WaitKind::FixedUpdate:
      return phase == Phase::Fixed && time.fixedStepCount > e.fixedStep;
    case WaitKind::EndOfFrame:
      // No frame test here, so a wait set earlier in a frame can end in the same frame.
      return phase == Phase::EndOfFrame;
    case WaitKind::Routine:
      // An id missing from the map counts as ended, so waiting on a routine that finished long ago
      // does not hang.
      return phase == Phase::Frame && !IsRunning(e.target);
    case WaitKind::Until:
      return phase == Phase::Frame && e.predicate && e.predicate();
    case WaitKind::None:
      return false;
  }
  return false;
}

template <class Pred>
void RoutineScheduler::RunPhase(Phase phase, Pred&& extra) {
  // Routines started during the walk are not resumed in it: their first step already ran.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Fetched by index, because a resumed routine may start others and make entries_ reallocate.
    // The entry itself stays put, as Compact erases nothing while a resume is under way.
    RoutineEntry* e = entries_[i].get();
    if (e->finished || e->running || !extra(*e)) continue;
    bool ready = false;
    // A predicate is caller code and may throw; ready starts as false, so a failed test does not
    // resume the routine.
    World::Guard([&] { ready = Ready(*e, phase); });
    if (ready) Resume(*e);
  }
}

void RoutineScheduler::RunFrame() {
  finishedSinceScan_ = false;
  RunPhase(Phase::Frame, [](const RoutineEntry&) { return true; });
  // A routine waiting for another resumes in the frame that one ends.
  while (finishedSinceScan_) {
    finishedSinceScan_ = false;
    RunPhase(Phase::Frame, [](const RoutineEntry& e) { return e.wait == WaitKind::Routine; });
  }
  Compact();
}

void RoutineScheduler::RunFixedStep() {
  RunPhase(Phase::Fixed, [](const RoutineEntry&) { return true; });
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  RunPhase(Phase::EndOfFrame, [](const RoutineEntry&) { return true; });
  Compact();
}

void RoutineScheduler::Compact() {
  // A call made from inside a coroutine must not erase entries that the outer walk still uses.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; });
}

}  // namespace engine
