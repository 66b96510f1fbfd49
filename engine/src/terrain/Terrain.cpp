/*
 * Ties terrain data to a place in the world and answers height questions about it. Sampling hands
 * the data's heights and spacing to a HeightfieldQuery set at the transform's position, so
 * rotation and scale play no part. Enabling a terrain registers the drawer for its world, and the
 * drawer finds terrains through the active list.
 */
#include "engine/terrain/Terrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/physics/HeightfieldQuery.h"
#include "engine/src/render/DrawKinds.h"
#include "engine/src/terrain/TerrainDrawer.h"
#include "engine/terrain/TerrainData.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void Terrain::set_terrainData(const Ref<TerrainData>& data) {
  terrainData_ = data;
  // Goes up even when the same data is assigned again, as nothing is compared.
  ++dataBinding_;
}

Vector3 Terrain::GetPosition() const { return owner()->transformRef().position(); }

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  TerrainData* data = terrainData_.get();
  if (!data) return 0;
  const Vector3 origin = GetPosition();
  const Vector3 size = data->size();
  const Vector3 s = data->heightmapScale();
  HeightfieldQuery q;
  q.heights = data->heightsData();
  q.resolution = data->heightmapResolution();
  q.spacingX = s.x;
  q.spacingZ = s.z;
  q.heightScale = s.y;
  q.origin = origin;
  // Points beside the terrain take the height at the nearest edge: with origin.x 10 and size.x
  // 100, an x of 150 samples at 110.
  const float x = std::clamp(worldPosition.x, origin.x, origin.x + size.x);
  const float z = std::clamp(worldPosition.z, origin.z, origin.z + size.z);
  float y = origin.y;
  if (!q.SurfaceHeight(x, z, y)) return 0;
  return y - origin.y;
}

void Terrain::EngineEnable() { DrawKinds::Use<TerrainDrawer>(owner()->world()); }

Ref<Terrain> Terrain::activeTerrain() {
  for (auto& t : Object::FindObjectsOfType<Terrain>())
    if (t->isActiveAndEnabled()) return t;
  return {};
}

std::vector<Ref<Terrain>> Terrain::activeTerrains() {
  std::vector<Ref<Terrain>> out;
  for (auto& t : Object::FindObjectsOfType<Terrain>())
    if (t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

ENGINE_TYPE(Terrain) {
  t.Base<Behaviour>().Property("terrainData", &Terrain::terrainData, &Terrain::set_terrainData).DisallowMultiple();
}

}  // namespace engine
