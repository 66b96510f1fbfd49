/*
 * Plain record that TerrainData keeps in a list; bending defaults to zero.
 */
#pragma once
#include "engine/base/Ref.h"

namespace engine {

class GameObject;

struct TreePrototype {
  Ref<GameObject> prefab;
  float bendFactor = 0.0f;
};

}  // namespace engine
