#pragma once
// Resumable routines on C++20 coroutines. A routine is built suspended; starting it on a
// host runs its first step at once, and the world's scheduler resumes it when its wait is
// over. Awaiting a Routine inside another runs the inner one nested (its first step at the
// await; the outer resumes in the frame the inner ends).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutinePromise;
struct RoutineEntry;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Nested await.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle outer) noexcept;
  void await_resume();

 private:
  Handle handle_{};
};

struct RoutinePromise {
  RoutineEntry* entry = nullptr;
  std::coroutine_handle<> continuation{};
  std::exception_ptr exception{};

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }
};

// Handle of a started routine; may be empty. Stopping an ended or empty one does nothing.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::uint64_t id) : id_(id) {}
  explicit operator bool() const { return id_ != 0; }
  std::uint64_t id() const { return id_; }
  bool IsRunning() const;
  friend bool operator==(const Coroutine&, const Coroutine&) = default;

  // Await the routine's end (at once when it has ended).
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::uint64_t id_ = 0;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, FixedUpdate, EndOfFrame, Routine, Until };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds = 0, std::uint64_t target = 0,
             std::function<bool()> predicate = {});
}

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() { return {}; }

// Scaled time: resumes in the first frame (after the updates) where time - start >= seconds.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::FixedUpdate); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, 0, std::move(predicate)); }
  void await_resume() const noexcept {}
};

}  // namespace engine
