/*
 * Feeds a terrain's height map to the heightfield collider and observes that data, so height edits
 * arrive as regions while a new layout, a reassignment or the loss of the data replaces the whole
 * map.
 */
#include "engine/terrain/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

TerrainCollider::~TerrainCollider() {
  if (observed_) observed_->RemoveObserver(this);
}

void TerrainCollider::set_terrainData(const Ref<TerrainData>& data) {
  if (observed_) observed_->RemoveObserver(this);
  terrainData_ = data;
  observed_ = data.get();
  if (observed_) observed_->AddObserver(this);
  MapReplaced();
}

Heightfield TerrainCollider::heightfield() const {
  TerrainData* data = terrainData_.get();
  if (!data) return {};
  return {data->heightsData(), &data->heightBounds(), data->heightmapResolution(), data->heightmapScale()};
}

void TerrainCollider::OnHeightsChanged(const HeightmapRegion& region) { HeightsChanged(region); }

void TerrainCollider::OnTerrainLayoutChanged() { MapReplaced(); }

void TerrainCollider::OnTerrainDataDestroyed() {
  // The data is going away and has already emptied its observer list; a pointer left here would
  // make the destructor or the setter call into a dead object.
  observed_ = nullptr;
  terrainData_.Reset();
  MapReplaced();
}

ENGINE_TYPE(TerrainCollider) {
  t.Base<HeightfieldCollider>().Property("terrainData", &TerrainCollider::terrainData, &TerrainCollider::set_terrainData);
}

}  // namespace engine
