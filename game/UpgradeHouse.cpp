/*
 * Plays the animator state whose name is the text of the requested type, remembering the type
 * first so that repeating it leaves the running fade alone.
 */
#include "game/UpgradeHouse.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

void UpgradeHouse::DoAnim(HouseAnimType type, float duration) {
  if (type == lastAnim) return;
  lastAnim = type;
  _animator->CrossFadeInFixedTime(::ToString(type), duration);
}

ENGINE_TYPE(UpgradeHouse) { t.Base<engine::MonoBehaviour>().Field("_animator", &UpgradeHouse::_animator); }
