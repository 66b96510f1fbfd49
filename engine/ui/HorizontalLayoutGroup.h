/*
 * Runs the shared Lay pass with isVertical false, giving a row.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void ApplyLayout() override { Lay(false); }
};

}  // namespace engine
