// The vacuum's probe fan against a sand wall: 11 sphere probes (radius 0.5, reach 5) fanned
// over 75 degrees, the nozzle yawed 45 degrees to a 45-degree wall, on 24 x 24 terrains of
// resolution 129, 257 and 513. "free": the nozzle stands clear of the wall; "overlap": the
// probes start inside the sand's reach. The height-field walk is measured beside Bullet's
// generic convex sweep on the same fan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/base/Array2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/src/physics/GenericSweep.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

using namespace engine;

namespace {

constexpr int kSandLayer = 7;

struct Scene {
  std::unique_ptr<World> world;
  explicit Scene(int resolution) : world(std::make_unique<World>()) {
    auto data = TerrainData::Create();
    data->set_heightmapResolution(resolution);
    data->set_size(Vector3(24, 4, 24));
    // Flat ground up to z = 10, then a wall rising one unit per unit (45 degrees) to 4 units.
    Array2D<float> h(resolution, resolution);
    for (int z = 0; z < resolution; ++z) {
      const float wz = 24.0f * static_cast<float>(z) / static_cast<float>(resolution - 1);
      const float v = std::clamp((wz - 10.0f) / 4.0f, 0.0f, 1.0f);
      for (int x = 0; x < resolution; ++x) h(z, x) = v;
    }
    data->SetHeights(0, 0, h);
    auto go = world->CreateGameObject("Terrain");
    go->set_layer(kSandLayer);
    go->AddComponent<TerrainCollider>()->set_terrainData(data);
  }
};

void Fan(const Vector3& nozzle, std::array<Vector3, 11>& dirs) {
  // The nozzle faces 45 degrees off the wall's normal (+Z), across the grid's diagonal.
  const Vector3 forward = Quaternion::Euler(0, 45, 0) * Vector3(0, 0, 1);
  const float angle = 75.0f, step = angle / 10.0f;
  for (int i = 0; i < 11; ++i) dirs[static_cast<std::size_t>(i)] = Quaternion::Euler(0, step * i - angle * 0.5f, 0) * forward;
  (void)nozzle;
}

template <bool kGeneric>
void BM_ProbeFan(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const bool overlap = state.range(1) != 0;
  // Free: 2 units in front of the wall's foot. Overlap: the sphere already reaches the wall.
  const Vector3 nozzle = overlap ? Vector3(8, 1.0f, 10.8f) : Vector3(8, 1.0f, 7.5f);
  std::array<Vector3, 11> dirs;
  Fan(nozzle, dirs);
  RaycastHit hits[10];
  int total = 0;
  for (auto _ : state) {
    total = 0;
    for (const Vector3& d : dirs) {
      if constexpr (kGeneric)
        total += detail::GenericSphereCastNonAlloc(nozzle, 0.5f, d, hits, 5.0f, 1 << kSandLayer);
      else
        total += Physics::SphereCastNonAlloc(nozzle, 0.5f, d, hits, 5.0f, 1 << kSandLayer);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["hits"] = total;
}

}  // namespace

BENCHMARK(BM_ProbeFan<false>)
    ->Name("ProbeFan/HeightfieldWalk")
    ->ArgsProduct({{129, 257, 513}, {0, 1}})
    ->ArgNames({"res", "overlap"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbeFan<true>)
    ->Name("ProbeFan/BulletGenericSweep")
    ->ArgsProduct({{129, 257, 513}, {0, 1}})
    ->ArgNames({"res", "overlap"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

BENCHMARK_MAIN();
