#pragma once
// Steps every tween once per frame, on scaled time, in the tween phase after Update.
// Slots are reused and the active list keeps its capacity, so steady play allocates
// nothing per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenCore {
  std::uint64_t id = 0;  // 0 while the slot is free
  bool active = false;
  bool started = false;
  bool linked = false;
  ObjectHandle target;
  float duration = 0;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  // Reads the start value at the first step.
  std::function<void()> capture;
  // Writes the value for eased progress u; final writes the exact end value.
  std::function<void(float u, bool final)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

class TweenSystem : public FrameSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;

  // A new tween, first stepped in the next tween phase.
  Tween Create(float duration, std::function<void()> capture, std::function<void(float, bool)> apply);
  TweenCore* Resolve(std::uint32_t slot, std::uint64_t id);

  void Kill(TweenCore& core, bool complete);
  // Kills every tween, without completion.
  void KillAll();
  int activeCount() const;

  void AfterUpdate() override;
  // Tweens without a target go with the scene: their callbacks may reach into its objects.
  void BeforeSceneUnload() override;

 private:
  void Step(TweenCore& core, float dt);
  bool TargetDead(const TweenCore& core) const;
  void Release(std::uint32_t slot);

  World& world_;
  std::vector<std::unique_ptr<TweenCore>> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // creation order
  bool stepping_ = false;
};

}  // namespace engine
