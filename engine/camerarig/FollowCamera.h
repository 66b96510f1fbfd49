#pragma once
// The follow rig: drives its own object (the main camera) after every script's LateUpdate.
// The position damps toward Follow.position + offset; LookAt, when set, aims the camera at
// its target, otherwise the authored rotation stays. The first frame with a target (after
// enabling, or after running without one) places the camera at once instead of sweeping in.
#include "engine/core/MonoBehaviour.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class FollowCamera : public MonoBehaviour {
 public:
  Ref<Transform> Follow;      // empty: the camera stays where it is
  Ref<Transform> LookAt;      // empty: the camera keeps its rotation
  Vector3 offset{0, 10, -7};  // world offset from the followed point
  float damping = 0.15f;      // smoothing time in seconds

  // The pose it aims for now (Follow's position plus the offset).
  Vector3 GoalPosition() const;
  // Puts the camera on its goal at once, ending any smoothing.
  void SnapToTarget();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Aim();
  Vector3 velocity_{};
  bool placed_ = false;
};

}  // namespace engine
