/*
 * Builds small WAV files in memory, damages some of them byte by byte, and checks what the decoder
 * returns or which error it raises. Most cases start from WavBytes, and Set32 then patches single
 * header fields. The error table goes through Decode, which tells the formats apart by their
 * content, while other tests call DecodeWav or DecodeOgg directly. Ogg decoding is checked against
 * a recorded fixture, by length and loudness instead of sample by sample.
 */
#include "engine/audio/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Exception.h"
#include "tests/support/WavBytes.h"

using engine::InvalidDataException;
using engine::AudioDecoder::Decode;
using engine::AudioDecoder::DecodeOgg;
using engine::AudioDecoder::DecodeWav;
using testing_support::WavBytes;
using testing_support::WavFormat;

namespace {

// A view, not a copy: the string must outlive the span. A temporary passed inside a call lasts
// until the full expression ends, which is long enough for a decode.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Returns the error text, or a marker that matches no expected message, so a bad file that decodes
// fails its comparison. Any other exception type escapes and fails the test.
std::string Error(const std::string& bytes) {
  try {
    Decode(Bytes(bytes));
  } catch (const InvalidDataException& e) {
    return e.what();
  }
  return "<decoded>";
}

// Writes v in little-endian order, as RIFF stores it: 9 becomes 09 00 00 00. It overwrites four
// existing bytes and never grows the string, so at + 3 must lie inside it.
void Set32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(AudioDecoder, EveryWavSampleFormatReadsBackItsValues) {
  // Each value is a binary fraction that a float holds exactly, so the float formats can be
  // compared with a tolerance of 0.
  const std::vector<float> values = {0.0f, 0.5f, -0.5f, 0.25f};
  struct Case {
    WavFormat format;
    float tolerance;
  };
  // The PCM tolerances sit just above one quantisation step: 1/128 is below 1/100 for 8 bits, and
  // 1/32768 is below 1/30000 for 16.
  const Case cases[] = {
      {{1, 8000, 8, false, false}, 1.0f / 100},       {{1, 44100, 16, false, false}, 1.0f / 30000},
      {{2, 48000, 24, false, false}, 1e-6f},          {{1, 48000, 32, false, false}, 1e-6f},
      {{1, 22050, 32, true, false}, 0},               {{2, 48000, 64, true, false}, 0},
      {{1, 48000, 16, false, true}, 1.0f / 30000},    {{2, 96000, 32, true, true}, 0},
  };
  for (const Case& c : cases) {
    const auto d = DecodeWav(Bytes(WavBytes(values, c.format)));
    const std::string what = std::to_string(c.format.bits) + (c.format.isFloat ? " float" : " pcm");
    EXPECT_EQ(d.channels, c.format.channels) << what;
    EXPECT_EQ(d.frequency, c.format.frequency) << what;
    ASSERT_EQ(d.samples.size(), values.size()) << what;
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(d.samples[i], values[i], c.tolerance) << what << " #" << i;
  }
}

TEST(AudioDecoder, FloatSamplesOutsideTheRangeAreHeldAndNonFiniteOnesAreSilence) {
  const std::vector<float> values = {2.0f, -3.0f, std::nanf(""), INFINITY};
  const auto d = DecodeWav(Bytes(WavBytes(values, {1, 48000, 32, true, false})));
  // Infinity becomes silence, not full level: only finite values are clamped to the range -1 to 1.
  EXPECT_EQ(d.samples, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f}));
}

TEST(AudioDecoder, OtherChunksAndAnOddChunkArePassedOverAndAPartialLastFrameIsDropped) {
  std::string wav = WavBytes({0.5f, -0.5f, 0.25f, -0.25f}, {2, 48000, 16, false, false});
  // A LIST chunk of odd length (padded) before fmt, and one byte of a third frame.
  std::string list = std::string("LIST") + std::string("\x03\x00\x00\x00", 4) + "abc" + '\0';
  // Offset 12 is just after "RIFF", the size and "WAVE", where the first chunk starts.
  wav.insert(12, list);
  wav += '\x7f';
  // Searched for after the insertion, which moved the data chunk 12 bytes on.
  const std::size_t dataSizeAt = wav.find("data") + 4;
  // Two stereo 16-bit frames take 8 bytes; declaring 9 brings the extra byte into the chunk, and 9
  // / 4 leaves 2 whole frames.
  Set32(wav, dataSizeAt, 9);
  // Set last, because the RIFF size covers everything after its first 8 bytes, including both
  // additions.
  Set32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
  const auto d = DecodeWav(Bytes(wav));
  EXPECT_EQ(d.frames(), 2);
}

TEST(AudioDecoder, BadFilesAreClearErrors) {
  // 48 bytes: 44 of headers and two 16-bit samples. Each patch below works on a copy, so a case
  // carries one fault only.
  const std::string good = WavBytes({0.1f, 0.2f}, {1, 48000, 16, false, false});
  const std::size_t fmtAt = good.find("fmt ");
  const std::size_t dataAt = good.find("data");
  auto with = [&](std::size_t at, std::uint32_t v) {
    std::string s = good;
    Set32(s, at, v);
    return s;
  };
  auto with16 = [&](std::size_t at, std::uint16_t v) {
    std::string s = good;
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  struct Case {
    std::string bytes;
    const char* error;
  };
  // A chunk's fields start 8 bytes after its id: for fmt the format is at +8, channels at +10,
  // rate at +12, block align at +20 and bits at +22. The RIFF messages add the 8 bytes that the
  // stored size leaves out, so 0xFFFFFFF0 is reported as 4294967288. The huge data size would wrap
  // if it were added to an offset in 32 bits.
  const Case cases[] = {
      {"", "not a WAV or Ogg Vorbis file"},
      {"RIFF", "not a WAV file (no RIFF/WAVE header)"},
      {good.substr(0, good.size() - 2), "RIFF header declares 48 bytes; the file holds 46"},
      {with(4, 0xFFFFFFF0u), "RIFF header declares 4294967288 bytes; the file holds 48"},
      {with(dataAt + 4, 1000), "chunk \"data\" declares 1000 bytes; 4 remain"},
      {with(dataAt + 4, 0xFFFFFFFFu), "chunk \"data\" declares 4294967295 bytes; 4 remain"},
      {with(dataAt + 4, 0), "no samples"},
      {with16(fmtAt + 8, 2), "format 2 is not PCM or IEEE float"},
      {with16(fmtAt + 10, 3), "3 channels; only mono and stereo sounds are supported"},
      {with16(fmtAt + 10, 0), "0 channels; only mono and stereo sounds are supported"},
      {with(fmtAt + 12, 0), "sample rate 0 Hz is out of range"},
      {with16(fmtAt + 20, 4), "block align 4 does not match 1 channels of 16 bits"},
      {with16(fmtAt + 22, 12), "12-bit PCM samples are not supported"},
      {good.substr(0, fmtAt) + "junk" + good.substr(fmtAt + 4), "no fmt chunk"},
      {"OggS" + std::string(200, 'x'), "not an Ogg Vorbis stream (decoder error 31)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Error(c.bytes), c.error);
}

TEST(AudioDecoder, GarbageOggNeverReadsPastItsBuffer) {
  // Valid-looking page headers with nothing behind them.
  std::string s = "OggS";
  // With "OggS" this makes 27 bytes, the fixed part of an Ogg page header.
  s += std::string(23, '\0');
  for (std::size_t n = 0; n <= s.size(); ++n) {
    std::string cut = s.substr(0, n);
    // DecodeOgg is called directly so that prefixes shorter than the four-byte mark reach it too.
    EXPECT_THROW(DecodeOgg(Bytes(cut)), InvalidDataException) << n;
  }
}

}  // namespace

namespace {

// Made with oggenc (quality 0) from 0.5 s of 440 Hz left and 660 Hz right at 22.05 kHz,
// both at 8000 / 32768.
std::vector<std::uint8_t> OggFixture() {
  // Found relative to the source file, so the source tree must be present at run time. A missing
  // file gives an empty vector, which the size check in the test catches.
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "tone_stereo_22050.ogg",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioDecoder, OggVorbisDecodesToItsChannelsRateAndLength) {
  const auto bytes = OggFixture();
  ASSERT_GT(bytes.size(), 1000u);
  const auto d = Decode(bytes);
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.frequency, 22050);
  EXPECT_EQ(d.frames(), 11025);
  // Each channel keeps its tone's level: RMS 0.244 / sqrt(2).
  for (int c = 0; c < 2; ++c) {
    double sum = 0;
    // Samples are interleaved: frame i holds left at 2 * i and right at 2 * i + 1. Measuring them
    // separately would expose a lost channel.
    for (int i = 0; i < d.frames(); ++i) sum += d.samples[static_cast<std::size_t>(2 * i + c)] * d.samples[static_cast<std::size_t>(2 * i + c)];
    EXPECT_NEAR(std::sqrt(sum / d.frames()), 0.1726, 0.01) << "channel " << c;
  }
  // Cut anywhere, it decodes what it holds or fails clearly.
  for (std::size_t n : {std::size_t{0}, std::size_t{30}, std::size_t{200}, bytes.size() / 2, bytes.size() - 1}) {
    // An own vector of exactly n bytes, so the decoder is not handed the rest of the file.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    try {
      const auto partial = DecodeOgg(cut);
      EXPECT_LE(partial.frames(), 11025) << n;
    } catch (const InvalidDataException&) {
    }
  }
}

}  // namespace
