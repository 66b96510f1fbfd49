/*
 * Turns a velocity into a displacement for one step: dir (2, 0, 0) over 0.02 s requests a position
 * 0.04 further along x.
 */
#include "game/MyCharacterController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void MyCharacterController::Move(const Vector3& dir) { _rb->MovePosition(_trn->position() + dir * Time::deltaTime()); }

ENGINE_TYPE(MyCharacterController) {
  t.Base<MonoBehaviour>().Field("_trn", &MyCharacterController::_trn).Field("_rb", &MyCharacterController::_rb);
}
