/*
 * Sweeps a flat fan of sphere casts from the nozzle each frame and digs where they meet sand.
 * Update works out each probe's direction and switches its effect, CastVacuumSphere does the cast,
 * the digging and the dust, and GetClosestIndex picks the hit. The probes share one hit buffer, so
 * each result must be used before the next cast.
 */
#include "game/Vacuumer.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/FxManager.h"
#include "game/TerrainDigger.h"
#include "game/VacuumFx.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void Vacuumer::Update() {
  position = _nozzleOrigin->position();
  direction = _nozzleOrigin->forward();
  isHit_ = false;
  dustTimer += Time::deltaTime();
  // Decided once per frame, so all probes that find sand raise dust in the same frame.
  const bool withFx = dustTimer > dustInterval;
  if (withFx) dustTimer = 0;
  if (castCount <= 0) return;
  // The fan is centred on the nozzle's direction: 30 degrees and 3 probes give a step of 15 and
  // turns of -15, 0 and 15. max keeps the divisor above zero for a single probe.
  const float step = angle / static_cast<float>(std::max(castCount - 1, 1));
  for (int i = 0; i < castCount; ++i) {
    const Vector3 dir = Quaternion::AngleAxis(step * static_cast<float>(i) - angle * 0.5f, Vector3::up) * direction;
    auto [found, digger] = CastVacuumSphere(position, dir, withFx);
    isHit_ = isHit_ || found;
    // A probe without an effect of its own still digs.
    if (static_cast<std::size_t>(i) >= _vacuumFx.size() || !_vacuumFx[static_cast<std::size_t>(i)]) continue;
    VacuumFx& fx = *_vacuumFx[static_cast<std::size_t>(i)];
    if (found) {
      fx.SetColor(digger->vacuumFxColorBase, digger->vacuumFxColorLine);
      fx.gameObject()->SetActive(true);
    } else {
      fx.gameObject()->SetActive(false);
    }
  }
}

std::pair<bool, Ref<TerrainDigger>> Vacuumer::CastVacuumSphere(const Vector3& pos, const Vector3& dir, bool withFx) {
  const int n = Physics::SphereCastNonAlloc(pos, radius, dir, std::span<RaycastHit>(_hits), distance, layerMask);
  const int k = GetClosestIndex(n, pos, distance);
  // Without hits k is 0 and points at a leftover entry of an earlier cast, so n is tested before
  // the buffer is read.
  if (n > 0) {
    hit = _hits[static_cast<std::size_t>(k)];
    // Only the nearest hit counts: a digger behind some other collider is not dug.
    if (Ref<TerrainDigger> digger = hit.transform ? hit.transform->GetComponent<TerrainDigger>() : nullptr) {
      digger->Dig(hit.point);
      if (withFx) {
        if (Ref<FxManager> fx = FxManager::Instance())
          fx->CreateDustFx(hit.point, digger->dustColorMin, digger->dustColorMax);
      }
      return {true, digger};
    }
  }
  return {false, nullptr};
}

int Vacuumer::GetClosestIndex(int count, const Vector3& origin, float maxDistance) const {
  // Squared lengths are compared to spare the roots: with a distance of 4 the limit is 16, and
  // squares of 9, 4 and 4 give index 1.
  float best = maxDistance * maxDistance;
  int result = 0;
  const int n = std::min(count, kHitBufferSize);
  for (int i = 0; i < n; ++i) {
    const float d = (_hits[static_cast<std::size_t>(i)].point - origin).sqrMagnitude();
    if (d < best) {
      result = i;
      best = d;
    }
  }
  return result;
}

ENGINE_TYPE(Vacuumer) {
  t.Base<MonoBehaviour>()
      .Field("_nozzleOrigin", &Vacuumer::_nozzleOrigin)
      .Field("_vacuumFx", &Vacuumer::_vacuumFx)
      .Property(
          "layerMask", [](const Vacuumer& v) { return v.layerMask.value; },
          [](Vacuumer& v, int mask) { v.layerMask = mask; })
      .Field("radius", &Vacuumer::radius)
      .Field("angle", &Vacuumer::angle)
      .Field("distance", &Vacuumer::distance)
      .Field("castCount", &Vacuumer::castCount);
}
