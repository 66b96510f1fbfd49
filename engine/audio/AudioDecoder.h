#pragma once
// Sound files to PCM: WAV (RIFF, integer PCM of 8, 16, 24 or 32 bits, or IEEE float of 32
// or 64 bits, plain or extensible) and Ogg Vorbis. Samples come out as floats in [-1, 1],
// interleaved, mono or stereo. Every size a file declares is checked against the bytes it
// holds; a file that cannot be read whole throws InvalidDataException saying why.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct DecodedAudio {
  std::vector<float> samples;  // interleaved, channels per frame
  int channels = 0;
  int frequency = 0;
  int frames() const { return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels)) : 0; }
};

namespace AudioDecoder {
// Longest sound accepted, in frames (ten minutes at 48 kHz): larger declared lengths are
// refused before anything is allocated.
inline constexpr std::int64_t kMaxFrames = 48000LL * 600;

DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes);
DecodedAudio DecodeOgg(std::span<const std::uint8_t> bytes);
// By the content: "RIFF....WAVE" or "OggS".
DecodedAudio Decode(std::span<const std::uint8_t> bytes);
}  // namespace AudioDecoder

}  // namespace engine
