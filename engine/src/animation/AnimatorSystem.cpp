/*
 * Keeps a duplicate-free list of animator handles and evaluates those animators at most once per
 * frame number, with that frame's delta time.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
  animators_.reserve(32);
  scratch_.reserve(32);
}

void AnimatorSystem::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), animator.handle()) == animators_.end())
    animators_.push_back(animator.handle());
}

void AnimatorSystem::Unregister(Animator& animator) { std::erase(animators_, animator.handle()); }

void AnimatorSystem::EvaluateFrame() {
  std::uint64_t frame = world_.time().frameCount;
  // A second call within the same frame returns here, so animations don't advance twice by the
  // same dt.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  float dt = world_.time().deltaTime;
  // An event may enable, disable or destroy animators; the walk uses a snapshot.
  scratch_.assign(animators_.begin(), animators_.end());
  for (ObjectHandle h : scratch_) {
    auto* a = static_cast<Animator*>(ObjectRegistry::Resolve(h));
    // Each handle is resolved just before use, so an animator destroyed earlier in this walk gives
    // null and is skipped. The cast above relies on Register accepting only Animators.
    if (!a || !a->isActiveAndEnabled() || a->owner()->IsTemplate()) continue;
    World::Guard([&] { a->Evaluate(dt); });
  }
}

}  // namespace engine
