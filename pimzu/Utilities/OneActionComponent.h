#pragma once
// Runs one callback at its next update, then destroys the object that carries it.
#include <functional>

#include "engine/core/MonoBehaviour.h"

class OneActionComponent : public engine::MonoBehaviour {
 public:
  // Stores the callback; a later call before the update replaces it.
  void SetAction(std::function<void()> action);
  void Update() override;

 private:
  std::function<void()> action;
  bool hasAction = false;
};
