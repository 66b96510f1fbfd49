#pragma once
// Opens its scroll view at a chosen item once, before the first frame: with n items whose
// own active flag is set, the horizontal position becomes (firstIndex + 1) / (n - 1) and the
// vertical one 1 minus that. With fewer than two such items there is nothing to scroll
// between and the positions are left as they are.
#include "engine/core/MonoBehaviour.h"

namespace engine {
template <class C>
class TypeBuilder;
}

class ScrollNormalizedPositionInitializer : public engine::MonoBehaviour {
 public:
  void Start() override;

  static void Reflect(engine::TypeBuilder<ScrollNormalizedPositionInitializer>& t);

 private:
  bool initializeHorizontal = false;
  bool initializeVertical = false;
  int firstIndex = 1;
};
