#pragma once
// A soft dark disc on the ground under the object (the terrain's surface when it stands
// over one, else its own height), drawn with the transparent pass.
#include "engine/core/MonoBehaviour.h"

namespace engine {

class BlobShadow : public MonoBehaviour {
 public:
  float radius = 0.6f;
  float opacity = 0.5f;
  float lift = 0.03f;  // above the ground, against depth fighting
};

}  // namespace engine
