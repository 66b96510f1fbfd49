#pragma once
// One kind of detail (grass, small meshes) painted over a terrain; stored, not drawn.
#include "engine/base/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class GameObject;
class Texture2D;

enum class DetailRenderMode { GrassBillboard = 0, VertexLit = 1, Grass = 2 };

struct DetailPrototype {
  Ref<GameObject> prototype;
  Ref<Texture2D> prototypeTexture;
  Color dryColor{0.8039216f, 0.7372549f, 0.1019608f, 1.0f};
  Color healthyColor{0.2627451f, 0.9764706f, 0.1647059f, 1.0f};
  float minWidth = 1.0f;
  float maxWidth = 2.0f;
  float minHeight = 1.0f;
  float maxHeight = 2.0f;
  float noiseSpread = 0.1f;
  DetailRenderMode renderMode = DetailRenderMode::Grass;
  bool usePrototypeMesh = false;
  bool useInstancing = false;
};

}  // namespace engine
