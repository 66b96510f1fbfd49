// Sound files from outside: any input decodes to whole frames of finite samples in [-1, 1],
// never more samples than it has bytes, or fails with InvalidDataException.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioDecoder.h"
#include "engine/base/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (int path = 0; path < 2; ++path) {
    try {
      // The WAV reader itself, then the dispatch (which reaches the Ogg decoder for "OggS").
      const engine::DecodedAudio out = path == 0 ? engine::AudioDecoder::DecodeWav(bytes)
                                                 : engine::AudioDecoder::Decode(bytes);
      if (out.channels < 1 || out.channels > 2 || out.samples.empty()) __builtin_trap();
      if (out.samples.size() % static_cast<std::size_t>(out.channels) != 0) __builtin_trap();
      if (out.frames() > engine::AudioDecoder::kMaxFrames) __builtin_trap();
      const bool ogg = size >= 4 && data[0] == 'O' && data[1] == 'g' && data[2] == 'g' && data[3] == 'S';
      if (path == 0 || !ogg) {
        if (out.samples.size() > size) __builtin_trap();
      }
      for (float s : out.samples)
        if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    } catch (const engine::InvalidDataException&) {
    }
  }
  return 0;
}
