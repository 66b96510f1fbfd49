#pragma once
// A terrain in the scene: its data placed with the map's [0][0] sample at the object's
// position (rotation and scale are ignored, as terrains do). Drawing reads the data's CPU
// mesh.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class TerrainData;

class Terrain : public Behaviour {
 public:
  Ref<TerrainData> terrainData() const { return terrainData_; }
  void set_terrainData(const Ref<TerrainData>& data);
  // Counts data changes, so a renderer knows to rebind the mesh.
  unsigned dataBinding() const { return dataBinding_; }

  Vector3 GetPosition() const;
  // The surface height at the world point's x and z (clamped onto the map), relative to the
  // terrain's position; 0 without data.
  float SampleHeight(const Vector3& worldPosition) const;
  void Flush() {}

  // The first terrain that is active and enabled, in creation order, and all of them.
  static Ref<Terrain> activeTerrain();
  static std::vector<Ref<Terrain>> activeTerrains();

 protected:
  // Adds terrains to the kinds the world draws.
  void EngineEnable() override;

 private:
  Ref<TerrainData> terrainData_;
  unsigned dataBinding_ = 0;
};

}  // namespace engine
