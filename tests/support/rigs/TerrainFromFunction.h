#pragma once
// A terrain object (renderer and collider on one terrain data) whose heights come from a
// function over the map: height(u, v) at normalised u (x) and v (z), 0..1 of the size's height.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"

namespace rigs {

struct TerrainShape {
  std::string name = "Terrain";
  engine::Vector3 position{};  // world position, set after parenting
  int resolution = 33;
  engine::Vector3 size{16, 4, 16};
  int layer = 0;
  engine::Residence residence = engine::Residence::Scene;
  engine::Transform* parent = nullptr;
};

engine::Ref<engine::GameObject> TerrainFromFunction(engine::World& world, const TerrainShape& shape,
                                                    const std::function<float(float, float)>& height);

}  // namespace rigs
