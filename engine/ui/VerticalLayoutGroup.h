/*
 * Implements ApplyLayout by passing true to the inherited Lay, adding no state.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void ApplyLayout() override { Lay(true); }
};

}  // namespace engine
