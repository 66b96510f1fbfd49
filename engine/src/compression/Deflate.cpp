#include "engine/compression/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Exception.h"

namespace engine::Deflate {
namespace {

constexpr int kLevel = 6;
constexpr int kWindowBits = -15;  // negative: raw stream, no header or trailer
constexpr int kMemLevel = 8;
// zlib counts in uInt; feed larger buffers in pieces.
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

uInt ChunkSize(std::size_t remaining) { return static_cast<uInt>(std::min(remaining, kMaxChunk)); }

struct DeflateStream {
  z_stream z{};
  DeflateStream() {
    if (deflateInit2(&z, kLevel, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
      throw InvalidOperationException("deflate could not be initialised.");
  }
  ~DeflateStream() { deflateEnd(&z); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
};

struct InflateStream {
  z_stream z{};
  InflateStream() {
    if (inflateInit2(&z, kWindowBits) != Z_OK)
      throw InvalidOperationException("inflate could not be initialised.");
  }
  ~InflateStream() { inflateEnd(&z); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
};

[[noreturn]] void ThrowBadStream(const z_stream& z, const char* fallback) {
  std::string message = "The deflate stream is invalid: ";
  message += z.msg != nullptr ? z.msg : fallback;
  message += ".";
  throw InvalidDataException(message);
}

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
  DeflateStream s;
  std::vector<std::uint8_t> out;
  out.resize(static_cast<std::size_t>(deflateBound(&s.z, ChunkSize(data.size()))) + 16);
  std::size_t inPos = 0;
  std::size_t outPos = 0;
  for (;;) {
    if (s.z.avail_in == 0 && inPos < data.size()) {
      s.z.next_in = const_cast<Bytef*>(data.data() + inPos);
      s.z.avail_in = ChunkSize(data.size() - inPos);
      inPos += s.z.avail_in;
    }
    if (outPos == out.size()) out.resize(out.size() * 2);
    s.z.next_out = out.data() + outPos;
    s.z.avail_out = ChunkSize(out.size() - outPos);
    const uInt before = s.z.avail_out;
    const int flush = (inPos == data.size()) ? Z_FINISH : Z_NO_FLUSH;
    const int rc = deflate(&s.z, flush);
    outPos += before - s.z.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK && rc != Z_BUF_ERROR) ThrowBadStream(s.z, "compression failed");
  }
  out.resize(outPos);
  return out;
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data, std::size_t maxOutputBytes) {
  InflateStream s;
  std::vector<std::uint8_t> out;
  // Grow as needed rather than trusting the input's claim of how much it holds.
  std::size_t capacity = std::min(maxOutputBytes, std::max<std::size_t>(4096, data.size() * 4));
  out.resize(capacity);
  std::size_t inPos = 0;
  std::size_t outPos = 0;
  for (;;) {
    if (s.z.avail_in == 0 && inPos < data.size()) {
      s.z.next_in = const_cast<Bytef*>(data.data() + inPos);
      s.z.avail_in = ChunkSize(data.size() - inPos);
      inPos += s.z.avail_in;
    }
    std::uint8_t probe = 0;
    const bool atLimit = outPos == maxOutputBytes;
    if (!atLimit && outPos == out.size()) out.resize(std::min(maxOutputBytes, std::max(out.size() * 2, outPos + 1)));
    // At the limit, one more byte of output proves the stream is too large.
    s.z.next_out = atLimit ? &probe : out.data() + outPos;
    s.z.avail_out = atLimit ? 1 : ChunkSize(out.size() - outPos);
    const uInt before = s.z.avail_out;
    const int rc = inflate(&s.z, Z_NO_FLUSH);
    const std::size_t produced = before - s.z.avail_out;
    if (atLimit && produced > 0)
      throw InvalidDataException("The decompressed data exceeds the limit of " + std::to_string(maxOutputBytes) +
                                 " bytes.");
    outPos += produced;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) ThrowBadStream(s.z, "corrupt data");
    if (rc == Z_MEM_ERROR) throw InvalidOperationException("inflate ran out of memory.");
    // Z_BUF_ERROR: no progress was possible. With room for output, that means the input ran
    // out before the stream's end. (All input taken is not yet the end: inflate may still hold
    // output back for want of room.)
    if (rc == Z_BUF_ERROR && s.z.avail_in == 0 && inPos == data.size() && s.z.avail_out > 0)
      ThrowBadStream(s.z, "the stream ends before its last block");
  }
  out.resize(outPos);
  return out;
}

}  // namespace engine::Deflate
