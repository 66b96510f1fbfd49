#include "engine/terrain/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/physics/PhysicsWorld.h"
#include "engine/src/physics/HeightfieldQuery.h"

namespace engine {

TerrainCollider::~TerrainCollider() {
  if (observed_) observed_->RemoveObserver(this);
}

void TerrainCollider::set_terrainData(const Ref<TerrainData>& data) {
  if (observed_) observed_->RemoveObserver(this);
  terrainData_ = data;
  observed_ = data.get();
  if (observed_) observed_->AddObserver(this);
  if (proxy() && physicsWorld()) physicsWorld()->DropShapeNow(*proxy());
  ShapeChanged();
}

Vector3 TerrainCollider::ClosestPoint(const Vector3& position) const {
  TerrainData* data = terrainData_.get();
  if (!data) return position;
  const Vector3 s = data->heightmapScale();
  HeightfieldQuery q;
  q.heights = data->heightsData();
  q.bounds = &data->heightBounds();
  q.resolution = data->heightmapResolution();
  q.spacingX = s.x;
  q.spacingZ = s.z;
  q.heightScale = s.y;
  q.origin = owner()->transformRef().position();
  return q.ClosestPoint(position);
}

void TerrainCollider::OnHeightsChanged(const HeightmapRegion& region) {
  if (proxy() && physicsWorld()) physicsWorld()->TerrainHeightsChanged(*proxy(), region);
}

void TerrainCollider::OnTerrainLayoutChanged() {
  if (proxy() && physicsWorld()) physicsWorld()->DropShapeNow(*proxy());
  ShapeChanged();
}

void TerrainCollider::OnTerrainDataDestroyed() {
  observed_ = nullptr;
  terrainData_.Reset();
  if (proxy() && physicsWorld()) physicsWorld()->DropShapeNow(*proxy());
}

ENGINE_TYPE(TerrainCollider) {
  t.Base<Collider>().Property("terrainData", &TerrainCollider::terrainData, &TerrainCollider::set_terrainData);
}

}  // namespace engine
