// One headless frame of the library's timed presentation: 200 running tweens of the own
// tween components (all five kinds, half of them smooth), 50 count-up texts (int, float and
// large-number forms) and 10 captions (plain and rich), all under one canvas.
// "texts": 1 when every count-up and caption changes its text every frame, 0 when their
// routines and steps run but the texts stay the same (the steady frame without text
// changes). Reports the median frame and the heap allocations per steady frame, counted by
// the global operator new of this program. ALLOC_TRACE=n prints a backtrace of every
// allocation of n further steady frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "pimzu/SomethingTo/ImageColorTo.h"
#include "pimzu/SomethingTo/LocalScaleTo.h"
#include "pimzu/SomethingTo/MoveTo.h"
#include "pimzu/SomethingTo/RotateTo.h"
#include "pimzu/SomethingTo/RotateToZ.h"
#include "pimzu/UI/RichTextWithCaptionSpeed.h"
#include "pimzu/UI/TextWithCaptionSpeed.h"
#include "pimzu/UI/TextWithCountUpFloat.h"
#include "pimzu/UI/TextWithCountUpInfiniteFloat.h"
#include "pimzu/UI/TextWithCountUpInt.h"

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

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLong = 1.0e6f;  // seconds: nothing ends while measured

struct PresentationScene {
  std::unique_ptr<World> world = std::make_unique<World>();

  explicit PresentationScene(bool textsChange) {
    World& w = *world;
    auto canvas = w.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto child = [&](const char* name) {
      auto go = w.CreateGameObject(name);
      go->transform()->SetParent(canvas->transform(), false);
      return go;
    };
    for (int i = 0; i < 40; ++i) {
      const EasingType ease = i % 2 ? EasingType::Smooth : EasingType::Linear;
      const float f = static_cast<float>(i);
      w.CreateGameObject("Move")->AddComponent<MoveTo>()->ChangePosition(Vector3(f, 1, 2), kLong, ease);
      w.CreateGameObject("Scale")->AddComponent<LocalScaleTo>()->ChangeLocalScale(Vector3::one * 2, kLong, ease);
      w.CreateGameObject("Rotate")->AddComponent<RotateTo>()->ChangeRotation(Quaternion::Euler(0, f, 0), kLong, ease);
      w.CreateGameObject("Turn")->AddComponent<RotateToZ>()->ChangeRotation(90 + f, kLong, ease);
      child("Colour")->AddComponent<ImageColorTo>()->ChangeColor(Color(f / 40, 0, 1, 1), kLong);
    }
    // Still counts have equal ends: they step and format every frame, showing the same text.
    for (int i = 0; i < 30; ++i) {
      auto t = child("Int")->AddComponent<TextWithCountUpInt>();
      t->ChangeValue("{0} coins", 7);
      t->CountUpAnimation("{0} coins", textsChange ? 2000000000 : 7, 1.0e5f);
    }
    for (int i = 0; i < 10; ++i) {
      auto t = child("Float")->AddComponent<TextWithCountUpFloat>();
      t->ChangeValue("{0:F2} m", 5);
      t->CountUpAnimation("{0:F2} m", textsChange ? 1.0e6f : 5.0f, 1.0e4f);
    }
    for (int i = 0; i < 10; ++i) {
      auto t = child("Large")->AddComponent<TextWithCountUpInfiniteFloat>();
      t->ChangeValue("{0}", InfiniteFloat(1234.5f));
      t->CountUpAnimation("{0}", textsChange ? InfiniteFloat(1.0f, 60) : InfiniteFloat(1234.5f), 1.0e5f);
    }
    for (int i = 0; i < 10; ++i) {
      if (i % 2)
        captions.push_back(child("Caption")->AddComponent<RichTextWithCaptionSpeed>());
      else
        captions.push_back(child("Caption")->AddComponent<TextWithCaptionSpeed>());
    }
    interval = textsChange ? 1.0f / 60 : 1000.0f;
    RestartCaptions();
  }

  // 600-unit captions: one unit a frame (10 s), or one unit per 1000 s. Restarted (untimed)
  // before they end.
  void RestartCaptions() {
    for (auto& c : captions) c->BeginChangingCaption(caption, interval);
  }

  std::vector<Ref<TextWithCaptionSpeedParent>> captions;
  const std::string caption = std::string(600, 'a');
  float interval = 0;
};

void BM_PresentationFrame(benchmark::State& state) {
  PresentationScene scene(state.range(0) != 0);
  World& w = *scene.world;
  for (int i = 0; i < 60; ++i) w.Step(kFrame);  // started, buffers grown
  scene.RestartCaptions();
  w.Step(kFrame);
  const long long before = g_allocations.load();
  for (int i = 0; i < 400; ++i) w.Step(kFrame);
  const double allocsPerFrame = static_cast<double>(g_allocations.load() - before) / 400.0;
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
    if (++frames % 400 == 0) scene.RestartCaptions();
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
}

}  // namespace

BENCHMARK(BM_PresentationFrame)
    ->Name("PresentationTimed")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("texts")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
