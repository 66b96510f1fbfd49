/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved floats within [-1, 1]. Decode picks
 * the format from the leading four bytes, and both decoders apply the same limits on channels,
 * sample rate and length. Input that cannot be used ends in an InvalidDataException raised through
 * Fail, so a returned sound has at least one frame.
 */
#include "engine/audio/AudioDecoder.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Exception.h"
#include "engine/src/audio/StbVorbis.h"

namespace engine::AudioDecoder {

namespace {

[[noreturn]] void Fail(const std::string& why) { throw InvalidDataException(why); }

// Built byte by byte, lowest first, so neither the host's byte order nor the alignment of p
// matters: 0x44 0xAC reads as 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Bytes outside printable ASCII become '?', which keeps error messages readable.
std::string FourCC(const std::uint8_t* p) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
  return s;
}

// A sample the mixer can take: non-finite values are silence, the rest is held to [-1, 1].
float Clean(double v) {
  if (!std::isfinite(v)) return 0.0f;
  return static_cast<float>(v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v));
}

// The rate comes in as long long so that a 32-bit header value is judged before it is narrowed:
// 4000000000 would turn negative in an int.
void CheckShape(int channels, long long frequency) {
  if (channels < 1 || channels > 2)
    Fail(std::to_string(channels) + " channels; only mono and stereo sounds are supported");
  if (frequency < 1000 || frequency > 384000) Fail("sample rate " + std::to_string(frequency) + " Hz is out of range");
}

struct Format {
  int tag = 0;
  int channels = 0;
  long long frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

// Accepts only combinations SampleAt can read. The block align check also guarantees a non-zero
// divisor for the frame count and frames without padding: 16-bit stereo must declare 2 * 16 / 8 =
// 4.
Format ReadFormat(const std::uint8_t* p, std::uint32_t size) {
  if (size < 16) Fail("fmt chunk of " + std::to_string(size) + " bytes is too short");
  Format f;
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.frequency = U32(p + 4);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == 0xFFFE) {
    // Extensible: the real format code opens the sub-format GUID.
    if (size < 40) Fail("extensible fmt chunk of " + std::to_string(size) + " bytes is too short");
    // The GUID starts at byte 24, after the 16 basic bytes and 8 bytes of extension fields.
    f.tag = U16(p + 24);
  }
  if (f.tag != 1 && f.tag != 3) Fail("format " + std::to_string(f.tag) + " is not PCM or IEEE float");
  const bool pcm = f.tag == 1;
  if (pcm ? (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) : (f.bits != 32 && f.bits != 64))
    Fail(std::to_string(f.bits) + "-bit " + (pcm ? "PCM" : "float") + " samples are not supported");
  CheckShape(f.channels, f.frequency);
  if (f.blockAlign != f.channels * f.bits / 8)
    Fail("block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
         " channels of " + std::to_string(f.bits) + " bits");
  return f;
}

// Integers are divided by half their range, so the lowest value maps to -1 and the highest falls
// just short of 1: in 16 bits, -32768 gives -1 and 32767 gives about 0.99997. 8-bit WAV samples
// are unsigned, with silence at 128.
double SampleAt(const std::uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0;
    case 24: {
      std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
      // Extends the sign from 24 to 32 bits: 0xFFFFFF is 16777215, less 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0;
    }
    case 32:
      if (f.tag == 1) return static_cast<std::int32_t>(U32(p)) / 2147483648.0;
      {
        float v;
        // Copied rather than cast, since a sample may lie at an unaligned address.
        std::memcpy(&v, p, 4);
        return v;
      }
    // ReadFormat lets only 64-bit floats get this far.
    default: {
      double v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
}

}  // namespace

DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    Fail("not a WAV file (no RIFF/WAVE header)");
  // Held in 64 bits so that adding 8 cannot wrap.
  const std::uint64_t riff = U32(b + 4);
  if (riff + 8 > size)
    Fail("RIFF header declares " + std::to_string(riff + 8) + " bytes; the file holds " + std::to_string(size));
  const std::size_t end = static_cast<std::size_t>(riff + 8);
  const std::uint8_t* fmt = nullptr;
  std::uint32_t fmtSize = 0;
  const std::uint8_t* data = nullptr;
  std::uint32_t dataSize = 0;
  std::size_t at = 12;
  // fmt and data may come in either order, with other chunks between them. The walk ends once both
  // are found, so whatever follows is not examined.
  while (at + 8 <= end && !(fmt && data)) {
    const std::uint32_t chunk = U32(b + at + 4);
    const std::size_t body = at + 8;
    // body is at most end here, so the subtraction cannot wrap, whereas adding chunk to body could
    // where size_t is 32 bits.
    if (chunk > end - body)
      Fail("chunk \"" + FourCC(b + at) + "\" declares " + std::to_string(chunk) + " bytes; " +
           std::to_string(end - body) + " remain");
    if (!fmt && std::memcmp(b + at, "fmt ", 4) == 0) {
      fmt = b + body;
      fmtSize = chunk;
    } else if (!data && std::memcmp(b + at, "data", 4) == 0) {
      data = b + body;
      dataSize = chunk;
    }
    // Chunks are padded to an even length.
    at = body + chunk + (chunk & 1u);
  }
  if (!fmt) Fail("no fmt chunk");
  if (!data) Fail("no data chunk");
  const Format f = ReadFormat(fmt, fmtSize);
  const std::int64_t frames = dataSize / static_cast<std::uint32_t>(f.blockAlign);  // a partial last frame is dropped
  if (frames == 0) Fail("no samples");
  if (frames > kMaxFrames) Fail(std::to_string(frames) + " frames is longer than the longest sound accepted");
  DecodedAudio out;
  out.channels = f.channels;
  out.frequency = static_cast<int>(f.frequency);
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(f.channels);
  out.samples.resize(count);
  const int step = f.bits / 8;
  for (std::size_t i = 0; i < count; ++i) out.samples[i] = Clean(SampleAt(data + i * static_cast<std::size_t>(step), f));
  return out;
}

DecodedAudio DecodeOgg(std::span<const std::uint8_t> bytes) {
  // The decoder takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) Fail("Ogg file is too large");
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) Fail("not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
  // Closes the decoder on every way out, including the exceptions thrown by CheckShape and Fail
  // below.
  struct Closer {
    stb_vorbis* v;
    ~Closer() { stb_vorbis_close(v); }
  } closer{v};
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  // Must come before the read loop: the chunk buffer has room for two channels at most.
  CheckShape(info.channels, info.sample_rate);
  DecodedAudio out;
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
  constexpr int kChunk = 4096;
  float chunk[kChunk * 2];
  for (;;) {
    // The length passed in counts floats, but the result counts frames: stereo asks for 8192
    // floats and gets at most 4096 frames, hence the multiplication by channels below.
    const int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk, kChunk * info.channels);
    if (got <= 0) break;
    // Checked before the block is appended, so an overlong stream is dropped without being decoded
    // to its end.
    if (out.frames() + static_cast<std::int64_t>(got) > kMaxFrames) Fail("the sound is longer than the longest accepted");
    for (int i = 0; i < got * info.channels; ++i) out.samples.push_back(Clean(chunk[i]));
  }
  if (out.samples.empty()) Fail("no samples");
  return out;
}

DecodedAudio Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes);
  Fail("not a WAV or Ogg Vorbis file");
}

}  // namespace engine::AudioDecoder
