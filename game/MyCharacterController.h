#pragma once
// Moves the character's rigid body by a velocity over the current step.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class MyCharacterController : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> _trn;  // where each move starts
  engine::Ref<engine::Rigidbody> _rb;

  // Moves the body to _trn's position + dir x the step's time, through the physics step.
  void Move(const engine::Vector3& dir);
};
