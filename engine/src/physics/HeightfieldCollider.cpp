/*
 * Answers closest-point queries for a terrain by filling a HeightfieldQuery from its height map,
 * and passes height edits or a whole new map on to the physics world when both a proxy and a world
 * exist.
 */
#include "engine/physics/HeightfieldCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/physics/HeightfieldQuery.h"
#include "engine/src/physics/PhysicsWorld.h"

namespace engine {

Vector3 HeightfieldCollider::ClosestPoint(const Vector3& position) const {
  const Heightfield map = heightfield();
  if (!map) return position;
  HeightfieldQuery q;
  q.heights = map.heights;
  q.bounds = map.bounds;
  q.resolution = map.resolution;
  q.spacingX = map.scale.x;
  q.spacingZ = map.scale.z;
  q.heightScale = map.scale.y;
  q.origin = owner()->transformRef().position();
  return q.ClosestPoint(position);
}

void HeightfieldCollider::HeightsChanged(const HeightmapRegion& region) {
  if (proxy() && physicsWorld()) physicsWorld()->TerrainHeightsChanged(*proxy(), region);
}

void HeightfieldCollider::MapReplaced() {
  // DropShapeNow comes before ShapeChanged, so the shape made for the old map is gone when the
  // change is announced.
  if (proxy() && physicsWorld()) physicsWorld()->DropShapeNow(*proxy());
  ShapeChanged();
}

}  // namespace engine

ENGINE_TYPE(engine::HeightfieldCollider) { t.Base<engine::Collider>(); }
