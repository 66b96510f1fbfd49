#pragma once
// A pooled particle effect: stays out for its lifetime, then returns itself to its pool.
#include "engine/math/Color.h"
#include "game/PoolableMonoBehaviour.h"

namespace engine {
class ParticleSystem;
}

class FxObj : public PoolableMonoBehaviour {
 public:
  float lifetime = 1;
  engine::Ref<engine::ParticleSystem> _ps;  // may be absent

  // Arms the effect for another lifetime.
  virtual void SetFx();
  // The start colour becomes a random blend of the two; nothing without a particle system.
  void SetFxColor(const engine::Color& colorMin, const engine::Color& colorMax);

  void Update() override;

  bool triggered() const { return isTriggered; }
  float remaining() const { return timer; }

 private:
  bool isTriggered = false;
  float timer = 0;
};
