/*
 * Builds WAV files in memory: samples are encoded into the data bytes, a fmt chunk is formed, and
 * both are wrapped in a RIFF container. Tone supplies sine samples to feed in.
 */
#include "tests/support/WavBytes.h"

#include <cmath>
#include <cstring>

namespace testing_support {

namespace {
// Lowest byte first: Put(out, 0x1234, 2) appends 0x34, then 0x12. Higher bytes of v are dropped,
// so a negative sample keeps its two's complement form at the chosen width.
void Put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

std::string WavBytes(const std::vector<float>& samples, const WavFormat& f) {
  std::string data;
  for (float s : samples) {
    if (f.isFloat && f.bits == 32) {
      std::uint32_t u;
      std::memcpy(&u, &s, 4);
      Put(data, u, 4);
    } else if (f.isFloat) {
      const double d = s;
      std::uint64_t u;
      std::memcpy(&u, &d, 8);
      Put(data, u, 8);
    } else if (f.bits == 8) {
      // 8-bit samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      Put(data, static_cast<std::uint64_t>(std::lround(s * 127.0) + 128), 1);
    } else {
      const double scale = std::ldexp(1.0, f.bits - 1) - 1;
      Put(data, static_cast<std::uint64_t>(std::llround(s * scale)), f.bits / 8);
    }
  }
  const int tag = f.isFloat ? 3 : 1;
  std::string fmt;
  Put(fmt, f.extensible ? 0xFFFE : tag, 2);
  Put(fmt, f.channels, 2);
  Put(fmt, f.frequency, 4);
  Put(fmt, static_cast<std::uint64_t>(f.frequency) * f.channels * f.bits / 8, 4);
  Put(fmt, f.channels * f.bits / 8, 2);
  Put(fmt, f.bits, 2);
  if (f.extensible) {
    // Counts the bytes that follow in the chunk: 2 + 4 + 2 + 14 = 22.
    Put(fmt, 22, 2);
    Put(fmt, f.bits, 2);
    Put(fmt, f.channels == 2 ? 3 : 4, 4);
    Put(fmt, tag, 2);
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string out = "RIFF";
  // The RIFF size includes the pad byte, the data size does not. With a 16-byte fmt, 3 data bytes
  // give 4 + 8 + 16 + 8 + 3 + 1 = 40.
  Put(out, 4 + 8 + fmt.size() + 8 + data.size() + (data.size() & 1), 4);
  out += "WAVEfmt ";
  Put(out, fmt.size(), 4);
  out += fmt;
  out += "data";
  Put(out, data.size(), 4);
  out += data;
  if (data.size() & 1) out += '\0';
  return out;
}

std::vector<float> Tone(int frames, float amplitude, float hz, int frequency) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    out[static_cast<std::size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * 3.141592653589793 * hz * i / frequency));
  return out;
}

}  // namespace testing_support
