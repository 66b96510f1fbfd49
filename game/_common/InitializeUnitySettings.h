#pragma once
#include "engine/core/MonoBehaviour.h"

// Runs once before the first scene: creates the persistent object and applies the
// application-wide settings. Never placed on an object.
class InitializeUnitySettings final : public engine::MonoBehaviour {
 public:
  static void Initialize();
};
