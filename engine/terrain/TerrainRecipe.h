#pragma once
// Terrain assets from content, with no height files to ship.
//
// Catalogue type "TerrainData": heights from a recipe.
//   {"resolution": 129, "size": [24, 4, 24], "layers": [{"asset": "SandYellow"}],
//    "base": 0,
//    "boxes": [{"min": [0, 0.4], "max": [24, 23.6], "height": 0.6,
//               "noise": {"amplitude": 0.02, "wavelength": 6, "seed": 1}}],
//    "minimum": 0.35}
// Every sample starts at base; each box, in order, sets the samples whose terrain-local
// (x, z) lies inside [min, max] (edges included) to its height, plus its noise: smooth value
// noise on a lattice `wavelength` units apart, between -amplitude and +amplitude. Values are
// clamped to 0..1; with `minimum`, a value above 0 but below it is raised to it, so that
// every height is 0 or at least the minimum. Heights are fractions of size.y.
//
// Catalogue type "TerrainLayer":
//   {"diffuseColor": [0.96, 0.84, 0.55], "tileSize": [2, 2], "tileOffset": [0, 0],
//    "diffuseTexture": {"asset": address}}
// Problems throw ContentError naming the file, the member and the field.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class TerrainData;
class TerrainLayer;

struct TerrainRecipe {
  struct Noise {
    float amplitude = 0;
    float wavelength = 8;
    int seed = 0;
    // Between -amplitude and +amplitude at terrain-local (x, z).
    float At(float x, float z) const;
  };
  struct Box {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    float height = 0;
    Noise noise;
  };

  int resolution = 129;
  Vector3 size{24, 4, 24};
  float base = 0;
  std::vector<Box> boxes;
  float minimum = 0;

  static TerrainRecipe FromJson(const Json& j, const std::string& where);
  // The height (0..1) of sample column x, row z.
  float HeightAt(int x, int z) const;
  std::unique_ptr<TerrainData> Build() const;

  // "file" or "file#member".
  static std::unique_ptr<TerrainData> Load(const std::string& file);
  static std::unique_ptr<TerrainLayer> LoadLayer(const std::string& file);
};

}  // namespace engine
