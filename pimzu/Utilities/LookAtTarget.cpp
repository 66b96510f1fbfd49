/*
 * Re-aims the object at its target in each LateUpdate, reading the target's position afresh and
 * keeping no state between frames.
 */
#include "pimzu/Utilities/LookAtTarget.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void LookAtTarget::LateUpdate() {
  // Without a target the rotation stays untouched.
  if (!targetTransform) return;
  const Vector3 to = targetTransform->position();
  if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) return;
  transform()->LookAt(to, Vector3::up);
}

ENGINE_TYPE(LookAtTarget) { t.Base<MonoBehaviour>().Field("targetTransform", &LookAtTarget::targetTransform); }
