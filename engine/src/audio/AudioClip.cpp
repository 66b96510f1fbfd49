/*
 * Holds a sound's samples as interleaved floats and hands them to the audio device on demand. Both
 * ways of building a clip run the same shape check, but Create logs a problem and returns an empty
 * Ref, while the constructor throws. The device copy is made by the first call to Buffer and kept
 * with the clip from then on.
 */
#include "engine/audio/AudioClip.h"

#include <climits>

#include "engine/audio/AudioDecoder.h"
#include "engine/base/Debug.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/audio/AudioDevice.h"

namespace engine {

namespace {

// Why the shape is no sound, or "".
std::string Problem(std::size_t count, int channels, int frequency) {
  if (channels < 1 || channels > 2) return std::to_string(channels) + " channels; a clip is mono or stereo";
  if (frequency < 1000 || frequency > 384000) return "sample rate " + std::to_string(frequency) + " Hz is out of range";
  if (count == 0) return "no samples";
  if (count % static_cast<std::size_t>(channels) != 0) return "the samples are not whole frames";
  if (count / static_cast<std::size_t>(channels) > static_cast<std::size_t>(AudioDecoder::kMaxFrames) ||
      count > static_cast<std::size_t>(INT_MAX) / sizeof(float))
    return "longer than the longest sound accepted";
  return "";
}

}  // namespace

Ref<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels, int frequency) {
  std::string problem = Problem(interleaved.size(), channels, frequency);
  if (!problem.empty()) {
    Debug::LogError("AudioClip.Create(" + name + "): " + problem);
    return {};
  }
  DecodedAudio decoded;
  decoded.samples = std::move(interleaved);
  decoded.channels = channels;
  decoded.frequency = frequency;
  return NewAsset<AudioClip>(std::move(name), std::move(decoded));
}

AudioClip::AudioClip(std::string name, DecodedAudio decoded) {
  std::string problem = Problem(decoded.samples.size(), decoded.channels, decoded.frequency);
  if (!problem.empty()) throw ArgumentException("AudioClip " + name + ": " + problem);
  set_name(std::move(name));
  data_ = std::move(decoded.samples);
  // Non-finite samples would poison the whole mix: they are silence.
  for (float& s : data_)
    if (!(s >= -1.0f && s <= 1.0f)) s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : 0.0f);
  channels_ = decoded.channels;
  frequency_ = decoded.frequency;
  frames_ = static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
}

AudioClip::~AudioClip() = default;

// Copies all of out or nothing. In a stereo clip of 10 frames, offset 8 starts at sample 16 of 20,
// so out may hold at most 4 floats. Testing start first keeps the unsigned subtraction from
// wrapping.
bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
  if (offsetFrames < 0 || out.size() % static_cast<std::size_t>(channels_) != 0) return false;
  const std::size_t start = static_cast<std::size_t>(offsetFrames) * static_cast<std::size_t>(channels_);
  if (start > data_.size() || out.size() > data_.size() - start) return false;
  std::copy(data_.begin() + static_cast<std::ptrdiff_t>(start),
            data_.begin() + static_cast<std::ptrdiff_t>(start + out.size()), out.begin());
  return true;
}

audio_detail::ClipBuffer& AudioClip::Buffer() const {
  if (!buffer_) {
    auto b = std::make_unique<audio_detail::ClipBuffer>();
    b->device = AudioDevice::Shared();
    b->id = b->device->NewBuffer(*this);
    if (!b->id) Debug::LogError("AudioClip " + name() + ": the audio device took no copy of the samples");
    // Stored even when the id is 0, so a failed upload is logged once and not tried again; callers
    // must check the id.
    buffer_ = std::move(b);
  }
  return *buffer_;
}

ENGINE_TYPE(AudioClip) {}

}  // namespace engine
