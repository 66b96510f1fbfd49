#pragma once
// The stage's goal trigger. What may enter is decided by the scene's physics layers.
#include <functional>

#include "engine/core/MonoBehaviour.h"

class Goal : public engine::MonoBehaviour {
 public:
  std::function<void()> onEnter;  // set by the stage manager

  void OnTriggerEnter(engine::Collider& other) override;
};
