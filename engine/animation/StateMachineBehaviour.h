#pragma once
// Script hooks attached to animator states. The controller names the behaviour types and
// their field values; every animator gets its own instances, whose object references are
// paths relative to the animator's object.
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Object {
 public:
  // Entering: the state starts to play (also as a cross-fade's destination).
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  // Leaving: the state stops playing (also when a cross-fade away from it ends).
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  // Every evaluation between entering and leaving.
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  // After the pose is applied, when the animator applies root motion.
  virtual void OnStateMove(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  // After the pose is applied, on layers with the IK pass on.
  virtual void OnStateIK(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
