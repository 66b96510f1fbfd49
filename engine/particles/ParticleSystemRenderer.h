#pragma once
// The drawing settings of a particle system: sorting order and material. A data stub until
// the renderer draws particles; the material slot is set from code (content cannot name it
// until the material type is part of the platform's asset kinds).
#include "engine/core/Component.h"

namespace engine {

class Material;

class ParticleSystemRenderer : public Behaviour {
 public:
  int sortingOrder = 0;
  Ref<Material> sharedMaterial;
};

}  // namespace engine
