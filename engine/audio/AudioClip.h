#pragma once
// A sound asset: PCM samples as floats in [-1, 1], interleaved, mono or stereo. Its name is
// the asset's name (the file's stem or the catalogue member), never its address. The
// samples never change after creation; the audio device gets its own copy on first play.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct DecodedAudio;

namespace audio_detail {
struct ClipBuffer;
}

class AudioClip final : public Object {
 public:
  // A clip owned by the current world, or none with an error log when the shape is no sound
  // (no samples, not 1 or 2 channels, a sample rate outside 1 to 384 kHz, a sample count
  // that is not whole frames).
  static Ref<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels, int frequency);
  // The same checks; throws ArgumentException instead of logging (loaders).
  AudioClip(std::string name, DecodedAudio decoded);
  ~AudioClip() override;

  // Frames (samples per channel), as the clip's "samples".
  int samples() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
  // Interleaved samples, channels() per frame.
  std::span<const float> data() const { return data_; }
  // Copies frames from offsetFrames into out (channels() values per frame); false when
  // the range leaves the clip.
  bool GetData(std::span<float> out, int offsetFrames) const;

  // The device's copy of the samples (made on first use).
  audio_detail::ClipBuffer& Buffer() const;

 private:
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = 44100;
  int frames_ = 0;
  mutable std::unique_ptr<audio_detail::ClipBuffer> buffer_;
};

}  // namespace engine
