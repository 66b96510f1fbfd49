/*
 * Approximates a cone cast with a sphere sweep, then filters the hit points by angle.
 */
#include "pimzu/Extensions/RaycastExtensions.h"

namespace RaycastExtensions {

std::vector<engine::RaycastHit> ConeCastAll(const engine::Vector3& origin, const engine::Vector3& direction,
                                            float coneAngle, float maxRadius, float maxDistance, int layerMask) {
  // maxDistance counts from this shifted start: along +Z with radius 2 and distance 10, the
  // sphere's centre stops 8 past the origin.
  const engine::Vector3 start(origin.x, origin.y, origin.z - maxRadius);
  std::vector<engine::RaycastHit> hits =
      engine::Physics::SphereCastAll(start, maxRadius, direction, maxDistance, layerMask);
  std::vector<engine::RaycastHit> inside;
  if (hits.empty()) return inside;
  for (const engine::RaycastHit& hit : hits) {
    const engine::Vector3 toPoint = hit.point - origin;
    if (engine::Vector3::Angle(direction, toPoint) < coneAngle) inside.push_back(hit);
  }
  return inside;
}

}  // namespace RaycastExtensions
