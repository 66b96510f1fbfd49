#pragma once
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace engine {

// A placed tree: position normalised over the terrain (0..1 on each axis).
struct TreeInstance {
  Vector3 position{0, 0, 0};
  float widthScale = 1.0f;
  float heightScale = 1.0f;
  float rotation = 0.0f;  // radians about y
  Color32 color{255, 255, 255, 255};
  Color32 lightmapColor{255, 255, 255, 255};
  int prototypeIndex = 0;
};

}  // namespace engine
