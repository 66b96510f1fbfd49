/*
 * Passes coroutine starts and stops to the world's scheduler, with this behaviour as the host.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

Coroutine MonoBehaviour::StartCoroutine(Routine routine) { return owner()->world().StartCoroutine(*this, std::move(routine)); }

void MonoBehaviour::StopCoroutine(const Coroutine& handle) {
  // The routine is found by id alone, so it may belong to another behaviour of the same world.
  if (handle) owner()->world().routines().Stop(handle.id());
}

void MonoBehaviour::StopAllCoroutines() { owner()->world().routines().StopAllOf(handle()); }

}  // namespace engine

ENGINE_TYPE(engine::MonoBehaviour) { t.Base<engine::Behaviour>(); }
