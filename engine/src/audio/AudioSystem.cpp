/*
 * Holds handles to the registered audio sources and, on a loopback device, renders as much sound
 * as the elapsed time calls for. Input syncs the sources' groups first, then passes the unscaled
 * frame time to RenderSeconds, which hands whole frames on to RenderFrames.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/src/audio/AudioDevice.h"

namespace engine {

namespace {
constexpr int kBlock = 4096;
// A frame longer than this (a stall, a debugger) renders only this much.
constexpr double kMaxRender = 10.0;
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), device_(AudioDevice::Shared()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Add(AudioSource& source) { sources_.push_back(source.handle()); }

void AudioSystem::Remove(AudioSource& source) {
  std::erase(sources_, source.handle());
}

void AudioSystem::Input() {
  for (ObjectHandle h : sources_)
    if (auto* s = static_cast<AudioSource*>(ObjectRegistry::Resolve(h))) s->SyncGroup();
  RenderSeconds(world_.time().unscaledDeltaTime);
}

void AudioSystem::OnApplicationPause(bool paused) {
  paused_ = paused;
  device_->SetPaused(paused);
}

void AudioSystem::RenderSeconds(double seconds) {
  // Written as a negated test so that a NaN duration is turned away along with zero and negative
  // ones.
  if (!device_->loopback() || paused_ || !(seconds > 0)) return;
  // The fraction of a frame is carried over, so rounding down loses no time: at 44100 Hz, 0.0101 s
  // gives 445.41, which renders 445 and carries 0.41.
  const double frames = std::min(seconds, kMaxRender) * device_->frequency() + carry_;
  const double whole = std::floor(frames);
  carry_ = frames - whole;
  RenderFrames(static_cast<int>(whole));
}

void AudioSystem::RenderFrames(int frames) {
  if (!device_->loopback() || paused_) return;
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    if (capture_) {
      const std::size_t at = captured_.size();
      // Two samples per frame.
      captured_.resize(at + static_cast<std::size_t>(n) * 2);
      device_->Render(captured_.data() + at, n);
    } else {
      scratch_.resize(static_cast<std::size_t>(kBlock) * 2);
      device_->Render(scratch_.data(), n);
    }
    frames -= n;
  }
}

bool AudioSystem::loopback() const { return device_->loopback(); }

int AudioSystem::outputSampleRate() const { return device_->frequency(); }

}  // namespace engine
