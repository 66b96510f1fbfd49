// One whole headless frame of play: a character with 11 probes (75 degrees, reach 5) pushed
// into a sand wall of a 129-resolution terrain, digging every frame (physics step, the stick
// input, probes, digs, write-back, suction effects, pooled dust, coin uncover tests under the
// magnet, updates, animation and particles). The sand setting removes so little per dig that
// the wall stands (it is put back every 500 frames, untimed), so every frame does the same
// work. The stick is held through the real joystick (arrow key) and the player manager.
// Reports the median frame and the heap allocations per steady frame, counted by the global
// operator new of this program.
// "fx": 1 with the suction effects, 0 without them (to attribute their share).
// ALLOC_TRACE=n prints a backtrace of every allocation of n further steady frames (symbolise
// the offsets with addr2line; a debug build gives whole stacks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/FxManager.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/TerrainDigger.h"
#include "game/Vacuumer.h"
#include "tests/support/rigs/CoinRig.h"
#include "tests/support/rigs/PackLayers.h"
#include "tests/support/rigs/PlayerRig.h"
#include "tests/support/rigs/TerrainFromFunction.h"
#include "engine/reflect/FieldCodec.h"

// ---- allocation counting -------------------------------------------------------------------

namespace {
std::atomic<long long> g_allocations{0};
bool g_trace = false;
void TraceAllocation();
void* Allocate(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_trace) TraceAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (std::max<std::size_t>(n, 1) + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#include <execinfo.h>
namespace {
void TraceAllocation() {
  g_trace = false;
  void* frames[24];
  int n = backtrace(frames, 24);
  char** names = backtrace_symbols(frames, n);
  std::fprintf(stderr, "alloc:");
  for (int i = 2; i < n; ++i) std::fprintf(stderr, " | %s", names[i]);
  std::fprintf(stderr, "\n");
  std::free(names);
  g_trace = true;
}
}  // namespace
using namespace engine;

namespace {

using rigs::kCoin;
using rigs::kGround;
using rigs::kMagnet;
using rigs::kPlayer;
using rigs::kSand;

struct StageScene {
  std::unique_ptr<World> world = std::make_unique<World>();
  Ref<Player> player;
  Ref<TerrainDigger> sand;

  explicit StageScene(bool withFx) {
    World& w = *world;
    const int layers[] = {0, kGround, kSand, kPlayer, kMagnet, kCoin};
    for (int a : layers)
      for (int b : layers) {
        auto meets = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
        Physics::IgnoreLayerCollision(a, b, !(meets(kGround, kPlayer) || meets(kSand, kPlayer) || meets(kMagnet, kCoin)));
      }

    auto cam = w.CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_rotation(Quaternion::Euler(55, 0, 0));
    cam->AddComponent<Camera>();

    auto floor = w.CreateGameObject("Floor");
    floor->set_layer(kGround);
    floor->transform()->set_position(Vector3{0, -0.5f, 12});
    floor->AddComponent<BoxCollider>()->set_size(Vector3{24, 1, 40});

    // Sand 0.9 high (too high to step onto) from z 6 on, over the whole width.
    auto terrain = rigs::TerrainFromFunction(w, {"Sand", Vector3{-12, -1.5f, 0}, 129, Vector3{24, 4, 24}, kSand},
                                             [](float, float v) { return 24.0f * v >= 6.0f ? 0.6f : 0.0f; });
    sand = terrain->AddComponent<TerrainDigger>();
    sand->_sandInfos = {SandInfo{0.000001f, 0.35f, 0, 0}};  // digs every frame, wears slowly
    auto brush = std::make_shared<Array2D<float>>(16, 16);
    for (int i = 0; i < 16; ++i)
      for (int k = 0; k < 16; ++k) {
        const float dx = static_cast<float>(i) - 7.5f, dz = static_cast<float>(k) - 7.5f;
        (*brush)(i, k) = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dz * dz) / 8.0f);
      }
    sand->SetBrushData(brush);
    sand->SetCurrentPlayerVacuumLv(4);

    // Dust effects, pooled.
    auto dustTemplate = w.CreateGameObject("fx_dust", Residence::Template);
    auto dust = dustTemplate->AddComponent<FxObj>();
    auto ps = dustTemplate->AddComponent<ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 0.5f;
    ps->main().maxParticles = 32;
    ps->emission().rateOverTime = MinMaxCurve{0};
    ps->emission().SetBursts({ParticleSystem::Burst{0, 8}});
    dust->_ps = ps;
    auto managers = w.CreateGameObject("Managers");
    auto pm = managers->AddComponent<PlayerManager>();
    pm->radius_init = 1.5f;
    auto fx = managers->AddComponent<FxManager>();
    fx->dustFxPrefab = dust;
    fx->reinforceFxPrefab = dust;

    // The character: 11 probes, the magnet over buried coins.
    rigs::PlayerShape shape;
    shape.angle = 75;
    shape.distance = 5;
    shape.castCount = 11;
    shape.suctionEffects = withFx ? 11 : 0;
    player = rigs::PlayerRig(w, shape, Residence::Scene, rigs::PlayerAnimator(w), Vector3{0, 0, 4.5f});
    player->SetMagnet(1);

    for (int i = 0; i < 6; ++i) rigs::CoinRig(w, Vector3{-1.25f + 0.5f * static_cast<float>(i), 0.15f, 6.4f});
    // The stick held up through the real joystick (the arrow key feeds the same axes).
    auto joystick = w.CreateGameObject("Joystick")->AddComponent<Joystick>();
    pm->_joystick = joystick;
    pm->_player = player;
    pm->canMovePlayer = true;
    Input::InjectKey(KeyCode::UpArrow, true);
  }
};

constexpr double kFrame = 1.0 / 60.0;

void BM_StageFrame(benchmark::State& state) {
  StageScene scene(state.range(0) != 0);
  World& w = *scene.world;
  for (int i = 0; i < 600; ++i) w.Step(kFrame);  // ten seconds: pools filled, caches warm
  const Array2D<float> wall = scene.sand->heightmapData;
  const Vector3 stand = scene.player->_trn->position();

  // Allocations over a steady stretch of 600 frames (ten dust rounds, 500 physics steps).
  const long long before = g_allocations.load();
  for (int i = 0; i < 600; ++i) w.Step(kFrame);
  const double allocsPerFrame = static_cast<double>(g_allocations.load() - before) / 600.0;
  // ALLOC_TRACE=n prints a backtrace of every allocation in n more steady frames.
  if (const char* trace = std::getenv("ALLOC_TRACE")) {
    const int n = std::atoi(trace);
    g_trace = true;
    for (int i = 0; i < n; ++i) w.Step(kFrame);
    g_trace = false;
  }

  std::vector<double> times;
  times.reserve(1 << 16);
  long long frames = 0;
  for (auto _ : state) {
    // The wall wears a little with every dig: put it back now and then, untimed.
    if (++frames % 500 == 0) {
      scene.sand->heightmapData = wall;
      scene.sand->hasHeightMapUpdate = true;
      scene.player->_trn->set_position(stand);
    }
    const auto t0 = std::chrono::steady_clock::now();
    w.Step(kFrame);
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    if (times.size() < times.capacity()) times.push_back(s);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2] * 1e6;
  state.counters["allocs_per_frame"] = allocsPerFrame;
  state.counters["hit"] = scene.player->_vacuumer->IsHit() ? 1 : 0;
  state.counters["z"] = scene.player->_trn->position().z;
  state.counters["y"] = scene.player->_trn->position().y;
  state.counters["dust_made"] = static_cast<double>(FxManager::Instance()->dustFxPool->objList.size());
}

}  // namespace

BENCHMARK(BM_StageFrame)->Name("StageFrame")->Arg(1)->Arg(0)->ArgName("fx")->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
