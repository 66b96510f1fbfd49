#include "engine/text/ShiftJis.h"

#include <gtest/gtest.h>

namespace {

TEST(ShiftJis, EncodesCodePage932) {
  const auto bytes = engine::ShiftJis::Encode("A\xe3\x81\xb2\xe6\xbc\xa2");  // "Aひ漢"
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, "A\x82\xd0\x8a\xbf");
  // The NEC and IBM extensions of code page 932 are present: circled one, and 髙.
  EXPECT_EQ(engine::ShiftJis::Encode("\xe2\x91\xa0\xe9\xab\x99"), "\x87\x40\xfb\xfc");
  EXPECT_EQ(engine::ShiftJis::Decode("A\x82\xd0\x8a\xbf"), "A\xe3\x81\xb2\xe6\xbc\xa2");
}

TEST(ShiftJis, ReplacesWhatCannotBeConverted) {
  const std::vector<std::pair<std::string, std::string>> encodeCases = {
      {"a\xf0\x9f\x98\x80" "b", "a?b"},  // emoji: one '?' for the whole character
      {"\xff" "c", "?c"},                 // not UTF-8
      {"\xe3\x81", "?"},                  // cut off at the end
      {"", ""},
  };
  for (const auto& [in, out] : encodeCases) EXPECT_EQ(engine::ShiftJis::Encode(in), out) << in;
  EXPECT_EQ(engine::ShiftJis::Decode("\x85\x40" "A"), "?A");  // unassigned double-byte code
  EXPECT_EQ(engine::ShiftJis::Decode("A\x82"), "A?");         // lead byte with no trail
}

}  // namespace
