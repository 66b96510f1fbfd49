#pragma once
// Colliders inside a cone: a sphere sweep along the cone's axis, keeping the hits whose
// points lie within the cone's half-angle of the axis.
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace RaycastExtensions {

// The sweep starts maxRadius behind the origin along world -Z, whatever the direction; the
// angle of each hit is measured from the origin itself. Hits exactly coneAngle degrees off
// the axis are dropped.
std::vector<engine::RaycastHit> ConeCastAll(const engine::Vector3& origin, const engine::Vector3& direction,
                                            float coneAngle, float maxRadius,
                                            float maxDistance = engine::Mathf::Infinity,
                                            int layerMask = engine::Physics::DefaultRaycastLayers);

}  // namespace RaycastExtensions
