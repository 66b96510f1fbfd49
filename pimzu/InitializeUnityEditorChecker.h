#pragma once
// Does nothing in the running game; scenes may carry it. Its start-up hook runs before the
// first scene loads and does nothing.
#include "engine/core/MonoBehaviour.h"

class InitializeUnityEditorChecker : public engine::MonoBehaviour {
 public:
  static void Initialize() {}
};
