// The coins' uncover test: 100 rays straight down over 3 units against a 513 terrain (24 x 24
// units), from 3 units above coins lying in and under the sand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Array2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

using namespace engine;

namespace {

void BM_CoinRays(benchmark::State& state) {
  const int res = 513;
  World world;
  auto data = TerrainData::Create();
  data->set_heightmapResolution(res);
  data->set_size(Vector3(24, 4, 24));
  Array2D<float> h(res, res);
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x)
      h(z, x) = 0.6f + 0.02f * std::sin(static_cast<float>(x) * 0.05f) * std::cos(static_cast<float>(z) * 0.07f);
  data->SetHeights(0, 0, h);
  auto go = world.CreateGameObject("Terrain");
  go->set_layer(7);
  go->transform()->set_position(Vector3(-12, -1.5f, 3));
  go->AddComponent<TerrainCollider>()->set_terrainData(data);

  // Coins about 0.75 under a surface at 0.9, some in dug ground.
  std::vector<Vector3> starts;
  for (int i = 0; i < 100; ++i) {
    const float x = -11.0f + 22.0f * static_cast<float>(i % 10) / 9.0f + 0.013f * i;
    const float z = 4.0f + 22.0f * static_cast<float>(i / 10) / 9.0f + 0.007f * i;
    starts.emplace_back(x, 0.15f + 3.0f, z);
  }
  RaycastHit hit[1];
  int covered = 0;
  for (auto _ : state) {
    covered = 0;
    for (const Vector3& s : starts) covered += Physics::RaycastNonAlloc(s, Vector3(0, -1, 0), hit, 3.0f, 1 << 7);
    benchmark::DoNotOptimize(covered);
  }
  state.counters["covered"] = covered;
}

}  // namespace

BENCHMARK(BM_CoinRays)->Name("CoinRays/100rays/res:513")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
