/*
 * Counts a lifetime down frame by frame, then hands the object back to its pool. SetFx must follow
 * every reuse, because the flag set at the last return keeps Update idle.
 */
#include "game/FxObj.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void FxObj::SetFx() {
  isTriggered = false;
  timer = lifetime;
}

void FxObj::SetFxColor(const Color& colorMin, const Color& colorMax) {
  if (!_ps) return;
  // Set in place: a new gradient object would allocate on every puff.
  MinMaxGradient& start = _ps->main().startColor;
  start.mode = ParticleSystemGradientMode::TwoColors;
  start.colorMin = colorMin;
  start.colorMax = colorMax;
}

void FxObj::Update() {
  if (isTriggered) return;
  timer -= Time::deltaTime();
  // Strictly below zero, so a frame landing exactly on 0 still waits.
  if (timer < 0) {
    ReturnToPool();
    isTriggered = true;
  }
}

ENGINE_TYPE(FxObj) { t.Base<PoolableMonoBehaviour>().Field("lifetime", &FxObj::lifetime).Field("_ps", &FxObj::_ps); }
