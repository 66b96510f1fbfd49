// Terrain upload after a 16 x 16 dig on this machine's GL (offscreen): CPU normals and
// mesh update in the data, then the device upload of the changed rectangle, against a
// whole-mesh upload. Also one full terrain draw at 540 x 960.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Array2D.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/screen/Screen.h"
#include "engine/src/render/GpuResources.h"
#include "engine/src/render/DrawCollectorSet.h"
#include "engine/src/terrain/TerrainDrawer.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

using namespace engine;

namespace {

// Opens an offscreen window and a GL device for the benchmarks below, which share one pair through
// gpu() and each build a flat terrain Scene on it. If either step fails, device stays null, so a
// benchmark tests gpu().device before it makes a Scene. Members are destroyed in reverse order, so
// the device goes before its window.
struct Gpu {
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderDevice> device;
  Gpu() {
    WindowOptions o;
    o.offscreen = true;
    std::string error;
    window = Window::Open(o, error);
    if (window) device = CreateGLRenderDevice(error);
  }
};

Gpu& gpu() {
  static Gpu g;
  return g;
}

// The device becomes the default before the render system is first asked for. The destructor body
// clears that default before data and world are torn down, while the device itself lives on in
// gpu(). Heights are fractions of the size: 0.5 of 4 puts the surface 2 units up.
struct Scene {
  World world;
  Ref<TerrainData> data;
  Array2D<float> dig{16, 16, 0.2f};
  explicit Scene(int res) {
    world.MakeCurrent();
    RenderSystem::SetDefaultDevice(gpu().device.get());
    world.GetSystem<RenderSystem>();
    data = TerrainData::Create();
    data->set_heightmapResolution(res);
    data->set_size({40, 4, 40});
    data->SetHeights(0, 0, Array2D<float>(res, res, 0.5f));
  }
  ~Scene() { RenderSystem::SetDefaultDevice(nullptr); }
  TerrainDrawer& terrains() { return world.GetSystem<RenderSystem>().collectors().Get<TerrainDrawer>(); }
};

void BM_DigUploadChangedRect(benchmark::State& state) {
  if (!gpu().device) return state.SkipWithError("no GL context");
  Scene s(static_cast<int>(state.range(0)));
  TerrainDrawer& drawer = s.terrains();
  // Takes the whole mesh over before timing starts, which leaves only the dug rectangle for each
  // Sync in the loop.
  drawer.Sync(*s.data);
  float v = 0.2f;
  for (auto _ : state) {
    // Alternating 0.2 and 0.3 makes every dig a real change. The exact comparison holds because v
    // is only ever given these two literals.
    v = v == 0.2f ? 0.3f : 0.2f;
    for (int z = 0; z < 16; ++z)
      for (int x = 0; x < 16; ++x) s.dig(z, x) = v;
    s.data->SetHeights(40, 40, s.dig);  // CPU normals and mesh
    benchmark::DoNotOptimize(drawer.Sync(*s.data));
    Color32 c;
    gpu().device->ReadPixels(0, 0, 0, 1, 1, &c);  // wait for the GPU
  }
}
BENCHMARK(BM_DigUploadChangedRect)->Arg(129)->Arg(513)->Unit(benchmark::kMicrosecond);

void BM_DigUploadWholeMesh(benchmark::State& state) {
  if (!gpu().device) return state.SkipWithError("no GL context");
  const int res = static_cast<int>(state.range(0));
  Scene s(res);
  RenderDevice& d = *gpu().device;
  GpuHandle mesh = d.CreateMesh(true);
  std::vector<GpuVertex> all(std::size_t(res) * res);
  float v = 0.2f;
  for (auto _ : state) {
    v = v == 0.2f ? 0.3f : 0.2f;
    for (int z = 0; z < 16; ++z)
      for (int x = 0; x < 16; ++x) s.dig(z, x) = v;
    s.data->SetHeights(40, 40, s.dig);
    auto verts = s.data->meshVertices();
    auto norms = s.data->meshNormals();
    // After the same dig as above, every vertex is copied and sent: 16641 at resolution 129,
    // 263169 at 513, against 256 dug samples.
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i].position = verts[i];
      all[i].normal = norms[i];
    }
    d.UploadVertices(mesh, res * res, 0, res * res, all.data());
    Color32 c;
    d.ReadPixels(0, 0, 0, 1, 1, &c);
  }
  d.DestroyMesh(mesh);
}
BENCHMARK(BM_DigUploadWholeMesh)->Arg(129)->Arg(513)->Unit(benchmark::kMicrosecond);

void BM_TerrainDraw540x960(benchmark::State& state) {
  if (!gpu().device) return state.SkipWithError("no GL context");
  Scene s(static_cast<int>(state.range(0)));
  Screen::set_size(540, 960);
  auto go = s.world.CreateGameObject("Terrain");
  go->AddComponent<Terrain>()->set_terrainData(s.data);
  auto cam = s.world.CreateGameObject("Camera")->AddComponent<Camera>();
  // From height 12, looking 45 degrees down at a surface 2 high, the view's centre drops 10 and
  // lands 10 ahead, at z 12.
  cam->transform()->set_position({20, 12, 2});
  cam->transform()->set_eulerAngles({45, 0, 0});
  for (auto _ : state) {
    s.world.Step(1.0 / 60.0);
    Color32 c;
    gpu().device->ReadPixels(0, 0, 0, 1, 1, &c);  // wait for the GPU
    // Overwritten every frame, so the last frame's value is reported.
    state.counters["terrain_cpu_ms"] = s.world.GetSystem<RenderSystem>().timings().terrain;
  }
}
BENCHMARK(BM_TerrainDraw540x960)->Arg(129)->Arg(257)->Arg(513)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
