#pragma once
// The trigger in front of the upgrade house. What may enter is decided by the physics layers.
#include <functional>

#include "engine/core/MonoBehaviour.h"

class ReinforceArea : public engine::MonoBehaviour {
 public:
  std::function<void()> onEnter;  // set by the player manager

  void OnTriggerEnter(engine::Collider& other) override;
};
