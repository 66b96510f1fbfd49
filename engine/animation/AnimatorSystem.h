#pragma once
// Evaluates the enabled animators on active objects once per frame, after LateUpdate, in
// the order they were enabled.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public FrameSystem {
 public:
  explicit AnimatorSystem(World& world);
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  // Runs this frame's evaluation unless it has run already (the particle step calls it
  // first, so effects see the animated pose).
  void EvaluateFrame();
  void AfterLateUpdate() override { EvaluateFrame(); }

 private:
  World& world_;
  std::vector<ObjectHandle> animators_;
  std::vector<ObjectHandle> scratch_;
  std::uint64_t lastFrame_ = 0;
};

}  // namespace engine
