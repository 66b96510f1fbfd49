// Height write-back as the digger does it: a 16 x 16 dig in the game's own copy of the map,
// then the whole map written back with SetHeightsDelayLOD, at resolution 65 to 1025. The
// write includes the changed-rectangle search, the collider refresh (a resting body over the
// dig is woken), normals and the CPU render mesh. The cost should follow the dig, not the map.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Array2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

using namespace engine;

namespace {

void BM_DigWriteBack(benchmark::State& state) {
  const int res = static_cast<int>(state.range(0));
  World world;
  auto data = TerrainData::Create();
  data->set_heightmapResolution(res);
  data->set_size(Vector3(24, 4, 24));
  {
    Array2D<float> h(res, res, 0.6f);
    data->SetHeights(0, 0, h);
  }
  auto terrain = world.CreateGameObject("Terrain");
  terrain->AddComponent<Terrain>()->set_terrainData(data);
  terrain->AddComponent<TerrainCollider>()->set_terrainData(data);
  auto body = world.CreateGameObject("Body");
  body->transform()->set_position(Vector3(12, 3, 12));
  body->AddComponent<BoxCollider>();
  body->AddComponent<Rigidbody>();
  world.Step(0.02);

  // The digger's array, taken once as the game does.
  Array2D<float> map = data->GetHeights(0, 0, res, res);
  const int c0 = res / 2 - 8, r0 = res / 2 - 8;
  float delta = -0.01f;
  for (auto _ : state) {
    for (int j = c0; j < c0 + 16; ++j)
      for (int r = r0; r < r0 + 16; ++r) map[r][j] += delta;
    delta = -delta;
    data->SetHeightsDelayLOD(0, 0, map);
    benchmark::DoNotOptimize(data->lastChangedRegion());
  }
  state.counters["changed"] = data->lastChangedRegion().width * data->lastChangedRegion().height;
}

}  // namespace

BENCHMARK(BM_DigWriteBack)->Name("DigWriteBack")->Arg(65)->Arg(129)->Arg(257)->Arg(513)->Arg(1025)->ArgName("res")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
