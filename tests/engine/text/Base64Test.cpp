/*
 * Pins the Base64 encoder and decoder to exact results: known vectors in both directions, where
 * line breaks fall, and which characters the decoder skips or refuses. The tests share just
 * FromText and keep no state, so they can run in any order.
 */
#include "engine/text/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exception.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
  // The last case passes its length because it holds a zero byte, which would otherwise end the
  // literal early.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00?", 4), "//4APw=="},
  };
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(engine::Base64::Encode(FromText(plain), true), coded);
    EXPECT_EQ(engine::Base64::Decode(coded), FromText(plain)) << coded;
  }
}

TEST(Base64, LineBreaksFollowEverySeventySixCharactersButNotTheLast) {
  const auto encoded = [](std::size_t n) { return engine::Base64::Encode(Bytes(n, 0xAB), true); };
  EXPECT_EQ(encoded(57).size(), 76u);  // exactly one full line: no break
  EXPECT_EQ(encoded(57).find('\r'), std::string::npos);
  // 57 bytes are 19 groups of three, or 76 characters; byte 58 opens another group, hence a break
  // and four more.
  const std::string two = encoded(58);
  EXPECT_EQ(two.size(), 76u + 2 + 4);
  EXPECT_EQ(two.substr(76, 2), "\r\n");
  const std::string full = encoded(114);  // two full lines
  EXPECT_EQ(full.size(), 76u * 2 + 2);
  EXPECT_NE(full.substr(full.size() - 2), "\r\n");
  // With the second argument left out, no breaks are written.
  EXPECT_EQ(engine::Base64::Encode(Bytes(58, 0xAB)).find('\r'), std::string::npos);
  EXPECT_EQ(engine::Base64::Decode(two), Bytes(58, 0xAB));
}

TEST(Base64, DecoderSkipsWhiteSpaceOnly) {
  EXPECT_EQ(engine::Base64::Decode(" Zm9v\r\nYm\tFy \n"), FromText("foobar"));
  EXPECT_EQ(engine::Base64::Decode("Zg =\n="), FromText("f"));
  EXPECT_EQ(engine::Base64::Decode(" \r\n"), Bytes{});
}

TEST(Base64, MalformedTextThrowsFormatException) {
  // Padding may be neither short, excessive nor followed by data, and vertical tab does not count
  // as skippable white space.
  for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9v!", "Zg=a", "Zm-v", "Zm9v\x01",
                          "Zm9v\xc3\xa9", "Zm9v\v"}) {
    EXPECT_THROW(engine::Base64::Decode(bad), engine::FormatException) << bad;
  }
}

}  // namespace
