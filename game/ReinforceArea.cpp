/*
 * Passes each trigger entry on to onEnter, whichever collider came in.
 */
#include "game/ReinforceArea.h"

#include "engine/reflect/TypeInfo.h"

void ReinforceArea::OnTriggerEnter(engine::Collider&) {
  if (onEnter) onEnter();
}

ENGINE_TYPE(ReinforceArea) { t.Base<engine::MonoBehaviour>(); }
