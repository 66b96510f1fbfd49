#pragma once
// Turns its object's forward axis towards a target after the frame's updates, the world's
// up as up (another axis when the target lies straight above or below). A target at the
// object's own position, or at no finite place, leaves the rotation as it is.
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Transform;
}  // namespace engine

class LookAtTarget : public engine::MonoBehaviour {
 public:
  void LateUpdate() override;

  engine::Ref<engine::Transform> Target() const { return targetTransform; }
  void set_Target(const engine::Ref<engine::Transform>& value) { targetTransform = value; }

  // Editor setting.
  engine::Ref<engine::Transform> targetTransform;
};
