#pragma once
// A surface layer shared by terrains: a diffuse texture or, without one, a colour, tiled
// over the terrain.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

class TerrainLayer : public Object {
 public:
  TerrainLayer();
  static Ref<TerrainLayer> Create();  // kept by the running world until the next scene load

  Ref<Texture2D> diffuseTexture;
  Color diffuseColor{1, 1, 1, 1};
  Vector2 tileSize{2, 2};
  Vector2 tileOffset{0, 0};
};

}  // namespace engine
