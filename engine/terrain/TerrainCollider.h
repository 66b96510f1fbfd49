#pragma once
// The terrain's height field as a static collider. It reads the data's height array in place
// over the declared height range 0..size.y, so a height write is seen by the next query; the
// terrain's position places it (rotation and scale are ignored).
#include "engine/physics/HeightfieldCollider.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

class TerrainCollider : public HeightfieldCollider, private TerrainDataObserver {
 public:
  ~TerrainCollider() override;

  Ref<TerrainData> terrainData() const { return terrainData_; }
  // Rebinds the height field.
  void set_terrainData(const Ref<TerrainData>& data);

  Heightfield heightfield() const override;

 private:
  void OnHeightsChanged(const HeightmapRegion& region) override;
  void OnTerrainLayoutChanged() override;
  void OnTerrainDataDestroyed() override;

  Ref<TerrainData> terrainData_;
  TerrainData* observed_ = nullptr;
};

}  // namespace engine
