#pragma once
// The world's sound: keeps the live audio sources, applies mixer-group changes once a frame,
// pauses the device with the application, and renders the loopback device by the frame
// clock (in the input step, the frame's unscaled time), so playback advances with the
// world's time whether or not a sound card is there. Tests and benchmarks may render more
// and read back what was mixed.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioDevice;
class AudioSource;

class AudioSystem final : public FrameSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  std::size_t sourceCount() const { return sources_.size(); }

  void Input() override;
  void OnApplicationPause(bool paused) override;

  // The loopback device: mixes this many seconds (whole frames; the remainder carries on to
  // the next render) or frames now. Nothing on a system device or while paused.
  void RenderSeconds(double seconds);
  void RenderFrames(int frames);

  bool loopback() const;
  int outputSampleRate() const;
  const std::shared_ptr<AudioDevice>& device() const { return device_; }

  // While on, every rendered frame is kept: interleaved stereo floats.
  void set_capture(bool capture) { capture_ = capture; }
  const std::vector<float>& captured() const { return captured_; }
  void ClearCapture() { captured_.clear(); }

 private:
  World& world_;
  std::shared_ptr<AudioDevice> device_;
  std::vector<ObjectHandle> sources_;
  std::vector<float> scratch_;
  std::vector<float> captured_;
  double carry_ = 0;
  bool capture_ = false;
  bool paused_ = false;
};

}  // namespace engine
