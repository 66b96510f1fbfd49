#pragma once
// Bullet's own convex sweep for every collider, terrains included: the reference that the
// height-field walk is checked and measured against. Same arguments and results as
// Physics::SphereCastNonAlloc.
#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine::detail {

int GenericSphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                              std::span<RaycastHit> results, float maxDistance, int layerMask,
                              QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

}  // namespace engine::detail
