#pragma once
// The character's vacuum nozzle: once per frame a fan of sphere probes; each probe whose
// nearest hit is a terrain digger digs there, shows its suction effect in the digger's
// colours and, when the dust timer runs out, spawns a dust effect.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

class TerrainDigger;
class VacuumFx;

class Vacuumer : public engine::MonoBehaviour {
 public:
  static constexpr int kHitBufferSize = 10;

  engine::Ref<engine::Transform> _nozzleOrigin;
  std::vector<engine::Ref<VacuumFx>> _vacuumFx;  // probe i's effect at index i
  engine::LayerMask layerMask;
  float radius = 0.5f;
  float angle = 30;
  float distance = 4;
  int castCount = 3;

  // Some probe hit a terrain digger in the latest update.
  bool IsHit() const { return isHit_; }

  void Update() override;

  // Index of the nearest of the first count buffered hits strictly within distance of
  // origin (ties to the earlier); 0 when none is.
  int GetClosestIndex(int count, const engine::Vector3& origin, float distance) const;

  // The fixed result buffer of every sphere cast.
  std::array<engine::RaycastHit, kHitBufferSize> _hits{};

  float dustTimerValue() const { return dustTimer; }

 private:
  std::pair<bool, engine::Ref<TerrainDigger>> CastVacuumSphere(const engine::Vector3& pos, const engine::Vector3& dir,
                                                                bool withFx = false);

  engine::Vector3 position;
  engine::Vector3 direction;
  bool isHit_ = false;
  float dustInterval = 0.2f;
  float dustTimer = 0;
  engine::RaycastHit hit;
};
