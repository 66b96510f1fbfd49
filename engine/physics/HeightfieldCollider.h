#pragma once
// A static collider over a square height map that physics reads in place, so a height
// write is seen by the next query. The terrain's collider is one; physics knows only this
// base, the map it exposes and the notices it sends.
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightmapRegion.h"

namespace engine {

struct TerrainHeightBounds;

// The map as physics sees it: samples [z * resolution + x] from 0 to 1 of scale.y; x and z
// samples are scale.x and scale.z apart, from the collider's position.
struct Heightfield {
  const float* heights = nullptr;
  const TerrainHeightBounds* bounds = nullptr;  // block bounds that speed up sweeps
  int resolution = 0;
  Vector3 scale;
  explicit operator bool() const { return heights != nullptr && resolution > 1; }
};

class HeightfieldCollider : public Collider {
 public:
  // Empty while the collider has no map.
  virtual Heightfield heightfield() const = 0;
  // The nearest point of the surface; a point under the surface, over the map, is inside.
  Vector3 ClosestPoint(const Vector3& position) const override;

 protected:
  // Samples changed in place: bodies over the region wake up.
  void HeightsChanged(const HeightmapRegion& region);
  // The map was replaced, resized or went: the shape is rebuilt (or dropped) now.
  void MapReplaced();
};

}  // namespace engine
