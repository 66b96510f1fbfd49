#pragma once
// Handle of a running tween. It may be empty; every call on an ended, killed or empty
// handle does nothing, so code can keep a handle around and kill it unconditionally.
#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenSystem;
struct TweenCore;

class Tween {
 public:
  Tween() = default;

  // True from creation until the tween completes, is killed or its target dies.
  bool IsActive() const;
  // Stops it; with complete, first jumps to the end value and runs OnUpdate and OnComplete.
  void Kill(bool complete = false);

  // Setters return the handle for chaining; they act on the running tween.
  Tween& SetEase(Ease ease);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // The tween dies, without completion, when this object is destroyed. A tween without a
  // target dies when the scene is unloaded.
  Tween& SetTarget(const Ref<Object>& target);
  Tween& SetLink(const Ref<GameObject>& owner);

  // co_await tween.WaitForCompletion(): resumes in the routine phase of the frame the tween
  // completes or dies, at once when it already has.
  struct CompletionAwaiter;
  CompletionAwaiter WaitForCompletion() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenSystem;
  Tween(std::uint32_t slot, std::uint64_t id) : slot_(slot), id_(id) {}
  TweenSystem* System() const;
  TweenCore* Core() const;

  std::uint32_t slot_ = 0;
  std::uint64_t id_ = 0;  // 0 is the empty handle; ids are never reused
};

struct Tween::CompletionAwaiter {
  Tween tween;
  bool await_ready() const { return !tween.IsActive(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline Tween::CompletionAwaiter Tween::WaitForCompletion() const { return {*this}; }

}  // namespace engine
