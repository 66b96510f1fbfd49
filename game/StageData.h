#pragma once
// One entry of the stage list.
#include "engine/base/Ref.h"

class Stage;

struct StageData {
  static constexpr bool kRecord = true;
  engine::Ref<Stage> prefab;  // the stage's template
};
