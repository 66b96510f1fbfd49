#pragma once
// Casts a ray through a screen point of a camera into the scene, in the physics queries' three
// result forms.
#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}

namespace CameraExtensions {

// pos: pixels from the bottom-left; its z goes to the camera unchanged. A trigger policy of
// 0 follows the global setting.
bool ScreenPointToRaycast(const engine::Ref<engine::Camera>& camera, const engine::Vector3& pos,
                          engine::RaycastHit& hit, float maxDistance = engine::Mathf::Infinity,
                          int layerMask = engine::Physics::DefaultRaycastLayers, int queryTriggerInteraction = 0);
std::vector<engine::RaycastHit> ScreenPointToRaycastAll(const engine::Ref<engine::Camera>& camera,
                                                        const engine::Vector3& pos,
                                                        float maxDistance = engine::Mathf::Infinity,
                                                        int layerMask = engine::Physics::DefaultRaycastLayers,
                                                        int queryTriggerInteraction = 0);
// Writes at most results.size() hits; returns how many.
int ScreenPointToRaycastNonAlloc(const engine::Ref<engine::Camera>& camera, const engine::Vector3& pos,
                                 std::span<engine::RaycastHit> results, float maxDistance = engine::Mathf::Infinity,
                                 int layerMask = engine::Physics::DefaultRaycastLayers,
                                 int queryTriggerInteraction = 0);

}  // namespace CameraExtensions
