/*
 * Pins how UTF-8 strings are measured, cut, searched and edited when positions and lengths are
 * counted in UTF-16 units. A character past U+FFFF takes two units, and bytes that are not UTF-8
 * count as one or more U+FFFD. An operation that splits a surrogate pair puts U+FFFD where a half
 * remains, because a lone half has no UTF-8 form. Positions outside the string throw
 * ArgumentOutOfRangeException, while PrefixBytes clamps its unit count instead.
 */
#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/text/Utf16.h"

using namespace engine;

namespace {

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
// Ten bytes but six units, so byte offsets and unit positions drift apart: "b" is byte 5 but unit
// 3.
const std::string kMixed = "a" + kGrin + "b" + kGrin;  // units: a, hi, lo, b, hi, lo

struct LengthCase {
  std::string text;
  int units;
};

}  // namespace

TEST(Utf16, LengthCountsUnitsAndMatchesToUtf16) {
  // Malformed input follows one rule: a sequence that starts well and is cut short gives a single
  // replacement, while bytes that could not begin a valid sequence are replaced one by one. E6 97
  // is a good start and counts 1; in ED A0 80 the A0 may not follow ED, so the three bytes count
  // 3.
  const LengthCase cases[] = {
      {"", 0},
      {"abc", 3},
      {"0123456789abcdefghij", 20},            // past the eight-byte fast path
      {"\xC3\xA9", 1},                         // é, two bytes
      {"\xE6\x97\xA5\xE6\x9C\xAC", 2},         // 日本, three bytes each
      {kGrin, 2},                              // four bytes count two
      {"abcdefgh" + kGrin + "ijklmnop", 18},   // fast path then a pair
      {kMixed, 6},
      {kFffd, 1},                              // a real U+FFFD
      {"\xFF", 1},                             // never a lead byte
      {"\x80x", 2},                            // stray continuation
      {"\xC3", 1},                             // truncated two-byte
      {"\xE6\x97", 1},                         // truncated three-byte: one replacement
      {"\xE6\x97x", 2},
      {"\xF0\x9F\x98", 1},                     // truncated four-byte
      {"\xC0\xAF", 2},                         // overlong: each byte replaced
      {"\xED\xA0\x80", 3},                     // an encoded surrogate is not UTF-8
      {"\xF4\x90\x80\x80", 4},                 // past U+10FFFF
  };
  for (const auto& c : cases) {
    // Counting and converting must agree on malformed text too, or a position computed from Length
    // would point at another unit of the converted string.
    EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
    EXPECT_EQ(static_cast<int>(Utf16::ToUtf16(c.text).size()), c.units) << c.text;
  }
}

TEST(Utf16, ConversionsRoundTripAndReplaceLoneSurrogates) {
  // 0x1F600 - 0x10000 = 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower ten,
  // 0x200, to 0xDC00.
  EXPECT_EQ(Utf16::ToUtf16(kGrin), (std::u16string{0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16::ToUtf16("\xE6\x97\xA5"), u"\u65E5");
  EXPECT_EQ(Utf16::FromUtf16(Utf16::ToUtf16(kMixed)), kMixed);
  EXPECT_EQ(Utf16::FromUtf16(std::u16string{u'a', 0xD83D}), "a" + kFffd);
  EXPECT_EQ(Utf16::FromUtf16(std::u16string{0xDE00, u'b'}), kFffd + "b");
  // A high half followed by another high half is alone, but the second one must still pair with
  // the low half after it.
  EXPECT_EQ(Utf16::FromUtf16(std::u16string{0xD83D, 0xD83D, 0xDE00}), kFffd + kGrin);
  // The round trip is lossless for valid text only: FF and the cut E6 97 come back as real U+FFFD
  // characters.
  EXPECT_EQ(Utf16::FromUtf16(Utf16::ToUtf16("x\xFFy\xE6\x97")), "x" + kFffd + "y" + kFffd);
}

TEST(Utf16, SubstringCutsByUnits) {
  EXPECT_EQ(Utf16::Substring(kMixed, 0, 1), "a");
  EXPECT_EQ(Utf16::Substring(kMixed, 1, 2), kGrin);
  EXPECT_EQ(Utf16::Substring(kMixed, 1, 1), kFffd);  // high half alone
  EXPECT_EQ(Utf16::Substring(kMixed, 2, 1), kFffd);  // low half alone
  EXPECT_EQ(Utf16::Substring(kMixed, 2), kFffd + "b" + kGrin);
  EXPECT_EQ(Utf16::Substring(kMixed, 3, 2), "b" + kFffd);
  // A start equal to the length is valid and gives an empty string; one unit more throws.
  EXPECT_EQ(Utf16::Substring(kMixed, 6), "");
  EXPECT_EQ(Utf16::Substring(kMixed, 6, 0), "");
  EXPECT_EQ(Utf16::Substring("", 0, 0), "");
  EXPECT_EQ(Utf16::Substring("\xE6\x97\xA5\xE6\x9C\xAC", 1), "\xE6\x9C\xAC");
  // The invalid byte takes up one unit, so a start of 1 skips exactly that byte. When it lies
  // inside the cut, as in the next case, it comes out as U+FFFD and not as the raw byte.
  EXPECT_EQ(Utf16::Substring("\xFFx", 1), "x");
  EXPECT_EQ(Utf16::Substring("\xFFx", 0, 1), kFffd);
  EXPECT_EQ(Utf16::Substring(kFffd + "z", 0, 1), kFffd);
}

TEST(Utf16, SubstringOutOfRangeThrows) {
  EXPECT_THROW(Utf16::Substring(kMixed, 7), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::Substring(kMixed, -1), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::Substring(kMixed, 0, 7), ArgumentOutOfRangeException);
  // Start 5 is valid by itself, but 5 + 2 passes the six units; the range is rejected, not
  // shortened.
  EXPECT_THROW(Utf16::Substring(kMixed, 5, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::Substring(kMixed, 2, -1), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::Substring("", 0, 1), ArgumentOutOfRangeException);
}

TEST(Utf16, SearchReturnsUnitPositions) {
  EXPECT_EQ(Utf16::IndexOf(kMixed, kGrin), 1);
  EXPECT_EQ(Utf16::IndexOf(kMixed, kGrin, 2), 4);  // start inside the first pair
  EXPECT_EQ(Utf16::IndexOf(kMixed, "b"), 3);
  EXPECT_EQ(Utf16::IndexOf(kMixed, "zz"), -1);
  // An empty needle matches at the start position itself, and LastIndexOf without a start finds it
  // at the length.
  EXPECT_EQ(Utf16::IndexOf(kMixed, "", 3), 3);
  EXPECT_EQ(Utf16::IndexOf(kMixed, "b", 6), -1);
  EXPECT_EQ(Utf16::IndexOf("\xFF" "ab", "b"), 2);
  EXPECT_EQ(Utf16::IndexOf("x\xFFy", kFffd), 1);  // invalid bytes read as U+FFFD
  EXPECT_THROW(Utf16::IndexOf(kMixed, "b", 7), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::IndexOf(kMixed, "b", -1), ArgumentOutOfRangeException);

  EXPECT_EQ(Utf16::LastIndexOf(kMixed, kGrin), 4);
  EXPECT_EQ(Utf16::LastIndexOf(kMixed, kGrin, 5), 4);
  EXPECT_EQ(Utf16::LastIndexOf(kMixed, kGrin, 4), 1);  // the second pair ends past unit 4
  EXPECT_EQ(Utf16::LastIndexOf(kMixed, "a", 0), 0);
  EXPECT_EQ(Utf16::LastIndexOf(kMixed, "q"), -1);
  EXPECT_EQ(Utf16::LastIndexOf(kMixed, ""), 6);
  EXPECT_EQ(Utf16::LastIndexOf("", "a"), -1);
  // The third argument is the last unit a match may cover, not the last at which it may begin. The
  // "bc" at 4 covers units 4 and 5, so a limit of 3 leaves the one at 1.
  EXPECT_EQ(Utf16::LastIndexOf("abcabc", "bc", 3), 1);
  EXPECT_THROW(Utf16::LastIndexOf(kMixed, "a", 7), ArgumentOutOfRangeException);
}

TEST(Utf16, CharAtGivesUnitsIncludingSurrogateHalves) {
  EXPECT_EQ(Utf16::CharAt(kMixed, 0), u'a');
  EXPECT_EQ(Utf16::CharAt(kMixed, 1), 0xD83D);
  EXPECT_EQ(Utf16::CharAt(kMixed, 2), 0xDE00);
  EXPECT_EQ(Utf16::CharAt(kMixed, 3), u'b');
  EXPECT_EQ(Utf16::CharAt(kMixed, 5), 0xDE00);
  EXPECT_EQ(Utf16::CharAt("\xFF", 0), 0xFFFD);
  // Unlike Substring, an index equal to the length throws, since there is no unit to return.
  EXPECT_THROW(Utf16::CharAt(kMixed, 6), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::CharAt(kMixed, -1), ArgumentOutOfRangeException);
}

TEST(Utf16, EditsByUnits) {
  EXPECT_EQ(Utf16::Insert("\xE6\x97\xA5\xE6\x9C\xAC", 1, "-"), "\xE6\x97\xA5-\xE6\x9C\xAC");
  EXPECT_EQ(Utf16::Insert(kGrin, 1, "-"), kFffd + "-" + kFffd);  // splitting a pair
  EXPECT_EQ(Utf16::Insert("ab", 2, "c"), "abc");
  EXPECT_THROW(Utf16::Insert("ab", 3, "c"), ArgumentOutOfRangeException);

  EXPECT_EQ(Utf16::Remove(kMixed, 3), "a" + kGrin);
  EXPECT_EQ(Utf16::Remove(kMixed, 1, 2), "ab" + kGrin);
  // Taking out just the low half leaves the high half alone, which becomes U+FFFD.
  EXPECT_EQ(Utf16::Remove(kMixed, 2, 1), "a" + kFffd + "b" + kGrin);
  EXPECT_EQ(Utf16::Remove(kMixed, 0, 6), "");
  EXPECT_EQ(Utf16::Remove("abc", 3), "abc");
  EXPECT_THROW(Utf16::Remove("abc", 2, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16::Remove("abc", 4), ArgumentOutOfRangeException);

  // The width is the total in units, not bytes: two units of text plus two spaces make 4.
  EXPECT_EQ(Utf16::PadLeft("\xE6\x97\xA5\xE6\x9C\xAC", 4), "  \xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(Utf16::PadRight("7", 3, u'*'), "7**");
  EXPECT_EQ(Utf16::PadLeft(kGrin, 2, u'0'), kGrin);  // already two units
  EXPECT_EQ(Utf16::PadLeft("x", 2, char16_t{0xD800}), kFffd + "x");
  EXPECT_THROW(Utf16::PadLeft("x", -1), ArgumentOutOfRangeException);
}

TEST(Utf16, IsValidUtf8) {
  EXPECT_TRUE(Utf16::IsValidUtf8(""));
  EXPECT_TRUE(Utf16::IsValidUtf8(kMixed));
  EXPECT_TRUE(Utf16::IsValidUtf8(kFffd));
  EXPECT_TRUE(Utf16::IsValidUtf8("\xF4\x8F\xBF\xBF"));  // U+10FFFF
  // Length and the conversions accept such strings and replace the bad bytes, so this check is
  // what tells them apart from text that really contains U+FFFD.
  for (const char* bad : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"})
    EXPECT_FALSE(Utf16::IsValidUtf8(bad)) << bad;
}

TEST(Utf16, PrefixBytesNeverHalvesAPairOrAnInvalidSequence) {
  const std::string pair = "a" + kGrin + "b";                  // a, U+1F600 (two units), b
  const std::string invalid = std::string("a\xE3\x81") + "b";  // a cut three-byte sequence: one U+FFFD
  // The table holds references, so both strings above must outlive it.
  const struct {
    const std::string& text;
    int units;
    std::size_t bytes;
  } cases[] = {
      // At 2 units the pair waits for its second one.
      {pair, -3, 0}, {pair, 0, 0},  {pair, 1, 1},    {pair, 2, 1},    {pair, 3, 5},
      {pair, 4, 6},  {pair, 99, 6}, {invalid, 1, 1}, {invalid, 2, 3}, {invalid, 3, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16::PrefixBytes(c.text, c.units), c.bytes) << c.units;
    // Measures the prefix again: cutting between E3 and 81 would be wrong, as the pair of bytes
    // stands for one unit. For the invalid string, 2 units therefore take 1 + 2 = 3 bytes.
    EXPECT_LE(Utf16::Length(std::string_view(c.text).substr(0, c.bytes)), (c.units < 0 ? 0 : c.units));
  }
}
