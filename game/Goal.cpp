/*
 * Forwards each trigger entry to onEnter when one is set.
 */
#include "game/Goal.h"

#include "engine/reflect/TypeInfo.h"

void Goal::OnTriggerEnter(engine::Collider&) {
  if (onEnter) onEnter();
}

ENGINE_TYPE(Goal) { t.Base<engine::MonoBehaviour>(); }
