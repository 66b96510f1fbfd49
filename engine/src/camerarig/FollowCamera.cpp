/*
 * Moves its own transform after a target with an offset and smoothing, and turns it towards a
 * second, optional target. LateUpdate snaps on the first frame with a target and eases on later
 * ones; placed_ tells the two apart.
 */
#include "engine/camerarig/FollowCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

Vector3 FollowCamera::GoalPosition() const {
  Vector3 p = Follow->position();
  return {p.x + offset.x, p.y + offset.y, p.z + offset.z};
}

void FollowCamera::SnapToTarget() {
  if (!Follow) return;
  transform()->set_position(GoalPosition());
  // A speed left from earlier smoothing would carry the camera past the goal on the next frame.
  velocity_ = {};
  placed_ = true;
  Aim();
}

// Makes the next LateUpdate snap, so the camera does not glide in from where it was disabled.
void FollowCamera::OnEnable() {
  placed_ = false;
  velocity_ = {};
}

void FollowCamera::Aim() {
  if (LookAt) transform()->LookAt(LookAt->position());
}

void FollowCamera::LateUpdate() {
  if (!Follow) {
    // A target assigned later is snapped to.
    placed_ = false;
    return;
  }
  if (!placed_) {
    SnapToTarget();
    return;
  }
  Ref<Transform> self = transform();
  // velocity_ carries the smoothing state between frames; the infinite limit leaves the speed
  // uncapped.
  self->set_position(
      Vector3::SmoothDamp(self->position(), GoalPosition(), velocity_, damping, Mathf::Infinity,
                          owner()->world().time().deltaTime));
  Aim();
}

}  // namespace engine

using engine::FollowCamera;

// Late in the order, so the targets have moved for this frame before the camera follows.
ENGINE_TYPE(FollowCamera) {
  t.Base<engine::MonoBehaviour>()
      .Field("Follow", &FollowCamera::Follow)
      .Field("LookAt", &FollowCamera::LookAt)
      .Field("offset", &FollowCamera::offset)
      .Field("damping", &FollowCamera::damping)
      .ExecutionOrder(10000);
}
