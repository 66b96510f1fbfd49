#include "engine/compression/Deflate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/base/Exception.h"

namespace {

using engine::InvalidDataException;
using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(gen());
  return b;
}

TEST(Deflate, StreamIsRawWithNoWrapper) {
  // An empty input is one final stored-empty block; "a" is a fixed-Huffman block. Neither has
  // the zlib header (0x78 ..) or a checksum.
  EXPECT_EQ(engine::Deflate::Compress({}), (Bytes{0x03, 0x00}));
  EXPECT_EQ(engine::Deflate::Compress(FromText("a")), (Bytes{0x4b, 0x04, 0x00}));
}

TEST(Deflate, RoundTrips) {
  const std::vector<Bytes> inputs = {
      {},
      FromText("a"),
      FromText("hello, hello, hello, hello"),
      Bytes(3 << 20, 0x41),        // highly compressible, grows the output buffer many times
      RandomBytes(200000, 7),      // incompressible: stored blocks
  };
  for (const auto& in : inputs) {
    const Bytes packed = engine::Deflate::Compress(in);
    EXPECT_EQ(engine::Deflate::Decompress(packed), in) << "size " << in.size();
  }
}

TEST(Deflate, RoundTripsWhenTheInputRunsOutAsTheOutputFills) {
  // inflate can take the last input byte while it still holds output back for want of room:
  // small streams that inflate to just over the first output buffer.
  for (std::size_t n = 4097; n < 4400; ++n) {
    Bytes in;
    for (std::size_t i = 0; in.size() < n; ++i) in.push_back(i % 3 == 0 ? static_cast<std::uint8_t>('A' + i * 7 % 26) : ' ');
    ASSERT_EQ(engine::Deflate::Decompress(engine::Deflate::Compress(in)), in) << n;
  }
}

TEST(Deflate, BadStreamsThrowInvalidData) {
  const Bytes good = engine::Deflate::Compress(FromText(std::string(1000, 'x') + "tail"));
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"truncated", Bytes(good.begin(), good.end() - 1)},
      {"first half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"reserved block type", {0x07, 0x00}},
      {"stored length mismatch", {0x01, 0x05, 0x00, 0x00, 0x00}},
      {"zlib wrapped", {0x78, 0x9c, 0x4b, 0x04, 0x00, 0x00, 0x62, 0x00, 0x62}},
  };
  for (const auto& [name, bytes] : cases)
    EXPECT_THROW(engine::Deflate::Decompress(bytes), InvalidDataException) << name;
}

TEST(Deflate, BytesAfterTheEndAreIgnored) {
  Bytes packed = engine::Deflate::Compress(FromText("payload"));
  packed.insert(packed.end(), {0xde, 0xad, 0xbe, 0xef});
  EXPECT_EQ(engine::Deflate::Decompress(packed), FromText("payload"));
}

TEST(Deflate, OutputLimitIsEnforcedExactly) {
  const Bytes in(1 << 20, 0);
  const Bytes packed = engine::Deflate::Compress(in);
  EXPECT_EQ(engine::Deflate::Decompress(packed, in.size()), in);
  EXPECT_THROW(engine::Deflate::Decompress(packed, in.size() - 1), InvalidDataException);
  EXPECT_THROW(engine::Deflate::Decompress(packed, 0), InvalidDataException);
  EXPECT_EQ(engine::Deflate::Decompress(engine::Deflate::Compress({}), 0), Bytes{});
}

TEST(Deflate, DefaultLimitStopsABomb) {
  // About 64 KiB of input that would inflate to 65 MiB.
  const Bytes packed = engine::Deflate::Compress(Bytes(engine::Deflate::DefaultMaxOutputBytes + (1 << 20), 0));
  ASSERT_LT(packed.size(), std::size_t{1} << 17);
  EXPECT_THROW(engine::Deflate::Decompress(packed), InvalidDataException);
  EXPECT_EQ(engine::Deflate::Decompress(packed, engine::Deflate::DefaultMaxOutputBytes * 2).size(),
            engine::Deflate::DefaultMaxOutputBytes + (1 << 20));
}

}  // namespace
