#pragma once
// Steps every particle system on an active object once per frame, after LateUpdate and
// after the animators, so effects start from this frame's poses.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public FrameSystem {
 public:
  explicit ParticleSimulation(World& world);
  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  void AfterLateUpdate() override;

 private:
  World& world_;
  std::vector<ObjectHandle> systems_;
  std::vector<ObjectHandle> scratch_;
};

}  // namespace engine
