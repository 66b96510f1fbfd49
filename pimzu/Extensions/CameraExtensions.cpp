/*
 * Turns a screen position into a ray and hands it to the physics query of the same form. The three
 * functions take the same steps and differ in how hits come back: one hit through a reference, a
 * new vector, or the caller's own buffer. Distance, layer mask and trigger policy pass through
 * unchanged apart from the policy's cast.
 */
#include "pimzu/Extensions/CameraExtensions.h"

#include "engine/render/Camera.h"

namespace CameraExtensions {

namespace {
// The cast checks nothing, so the number has to be one that the engine's enumeration defines.
engine::QueryTriggerInteraction Policy(int q) { return static_cast<engine::QueryTriggerInteraction>(q); }
}  // namespace

// The camera is dereferenced without a test, here and in the two variants below, so the caller
// must pass one that exists.
bool ScreenPointToRaycast(const engine::Ref<engine::Camera>& camera, const engine::Vector3& pos,
                          engine::RaycastHit& hit, float maxDistance, int layerMask, int queryTriggerInteraction) {
  const engine::Ray ray = camera->ScreenPointToRay(pos);
  return engine::Physics::Raycast(ray, hit, maxDistance, layerMask, Policy(queryTriggerInteraction));
}

std::vector<engine::RaycastHit> ScreenPointToRaycastAll(const engine::Ref<engine::Camera>& camera,
                                                        const engine::Vector3& pos, float maxDistance,
                                                        int layerMask, int queryTriggerInteraction) {
  const engine::Ray ray = camera->ScreenPointToRay(pos);
  return engine::Physics::RaycastAll(ray, maxDistance, layerMask, Policy(queryTriggerInteraction));
}

int ScreenPointToRaycastNonAlloc(const engine::Ref<engine::Camera>& camera, const engine::Vector3& pos,
                                 std::span<engine::RaycastHit> results, float maxDistance, int layerMask,
                                 int queryTriggerInteraction) {
  const engine::Ray ray = camera->ScreenPointToRay(pos);
  return engine::Physics::RaycastNonAlloc(ray, results, maxDistance, layerMask, Policy(queryTriggerInteraction));
}

}  // namespace CameraExtensions
