/*
 * Advances the registered particle systems by the frame's delta time, once animation has been
 * evaluated. Systems are kept as handles and resolved on each pass, so one that no longer resolves
 * is skipped.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
  systems_.reserve(64);
  scratch_.reserve(64);
}

void ParticleSimulation::Register(ParticleSystem& system) {
  // A duplicate entry would advance the system twice per frame.
  if (std::find(systems_.begin(), systems_.end(), system.handle()) == systems_.end())
    systems_.push_back(system.handle());
}

void ParticleSimulation::Unregister(ParticleSystem& system) { std::erase(systems_, system.handle()); }

void ParticleSimulation::AfterLateUpdate() {
  // Animation comes first whichever system the frame walks first.
  if (auto* animators = world_.FindSystem<AnimatorSystem>()) animators->EvaluateFrame();
  float dt = world_.time().deltaTime;
  // Iterating over a copy lets systems register or unregister during Advance. Reusing the buffer
  // spares an allocation per frame.
  scratch_.assign(systems_.begin(), systems_.end());
  for (ObjectHandle h : scratch_) {
    auto* ps = static_cast<ParticleSystem*>(ObjectRegistry::Resolve(h));
    if (!ps || !ps->owner()->activeInHierarchy() || ps->owner()->IsTemplate()) continue;
    World::Guard([&] { ps->Advance(dt); });
  }
}

}  // namespace engine
