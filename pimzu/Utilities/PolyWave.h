#pragma once
// Ripples the object's own mesh: on creation the mesh is split into separate triangles
// (flat shading), then every frame each vertex height follows a sine wave that spreads
// from an origin. The phase follows the squared distance from the origin, so rings of
// equal phase lie at waveLength x sqrt(k), not evenly spaced. waveLength is squared in
// place on creation; a wave length of 0 leaves the heights as they are.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}  // namespace engine

class PolyWave : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override;

  // Editor settings.
  float waveHeight = 0.5f;
  float waveFrequency = 0.5f;  // cycles per second
  float waveLength = 0.75f;    // its square once created
  engine::Vector3 waveOriginPosition;  // in the mesh's own coordinates

  engine::Ref<engine::Mesh> waveMesh() const { return mesh; }

 private:
  engine::Ref<engine::Mesh> mesh;
  std::vector<engine::Vector3> vertices;
  float pi2 = 6.2831855f;
};
