/*
 * Samples a height function over a square grid into one terrain data, then builds a game object
 * whose Terrain and TerrainCollider are both given that data.
 */
#include "tests/support/rigs/TerrainFromFunction.h"

#include "engine/base/Array2D.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

using namespace engine;

namespace rigs {

Ref<GameObject> TerrainFromFunction(World& world, const TerrainShape& shape,
                                    const std::function<float(float, float)>& height) {
  const int resolution = shape.resolution;
  auto data = TerrainData::Create();
  data->set_heightmapResolution(resolution);
  data->set_size(shape.size);
  Array2D<float> h(resolution, resolution);
  // Rows are z and columns are x, while the function takes u (x) first. Dividing by resolution - 1
  // makes the last sample land on 1: at 33, index 16 gives 0.5 and index 32 gives 1. Resolution
  // must be at least 2, since 1 would divide zero by zero.
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      h(z, x) = height(static_cast<float>(x) / static_cast<float>(resolution - 1),
                       static_cast<float>(z) / static_cast<float>(resolution - 1));
  data->SetHeights(0, 0, h);
  Ref<GameObject> go = world.CreateGameObject(shape.name, shape.residence);
  if (shape.parent) go->transform()->SetParent(Ref<Transform>(shape.parent), false);
  go->set_layer(shape.layer);
  // Comes after SetParent so that the parent is already in place when the world position is
  // applied.
  go->transform()->set_position(shape.position);
  go->AddComponent<Terrain>()->set_terrainData(data);
  go->AddComponent<TerrainCollider>()->set_terrainData(data);
  return go;
}

}  // namespace rigs
