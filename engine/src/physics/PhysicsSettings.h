#pragma once
// Process-wide physics settings: gravity, the trigger policy of queries and the collision
// matrix. A matrix change bumps the generation, so worlds re-pair their objects.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  std::uint32_t collides[32];  // bit j of entry i: layers i and j interact
  std::uint64_t generation = 0;

  PhysicsSettings() {
    for (auto& c : collides) c = ~0u;
  }
  static PhysicsSettings& Get();
  bool LayersCollide(int a, int b) const { return ((collides[a & 31] >> (b & 31)) & 1u) != 0; }
  // Layers that any of `layers` interacts with.
  std::uint32_t CollideMask(std::uint32_t layers) const {
    std::uint32_t m = 0;
    for (int i = 0; i < 32; ++i)
      if (layers & (1u << i)) m |= collides[i];
    return m;
  }
};

}  // namespace engine
