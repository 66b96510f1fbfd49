// The mix on the loopback device: voices playing looping clips, rendered in blocks of 1024
// frames at 48 kHz, as a system device's mixer thread would. The clips are mono at 44.1 kHz
// (the pack's rate), a third of them at pitch 1.5, so every voice resamples. "share_pct" is
// the time per block as a share of the block's own 21.3 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kBlock = 1024;

void BM_AudioMix(benchmark::State& state) {
  auto world = std::make_unique<World>();
  world->MakeCurrent();
  AudioSystem& audio = world->GetSystem<AudioSystem>();
  std::vector<float> samples(44100);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.0627f * static_cast<float>(i));
  Ref<AudioClip> clip = AudioClip::Create("tone", samples, 1, 44100);
  const int voices = static_cast<int>(state.range(0));
  for (int v = 0; v < voices; ++v) {
    auto source = world->CreateGameObject("Voice")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->set_loop(true);
    source->set_volume(0.5f);
    source->set_pitch(v % 3 == 0 ? 1.5f : 1.0f);
    source->Play();
  }
  audio.RenderFrames(kBlock * 4);  // past the start of every voice
  double spent = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    audio.RenderFrames(kBlock);
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double block = static_cast<double>(kBlock) / audio.outputSampleRate();
  state.counters["share_pct"] = 100.0 * spent / static_cast<double>(state.iterations()) / block;
}
BENCHMARK(BM_AudioMix)->Arg(0)->Arg(32)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
