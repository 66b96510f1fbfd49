/*
 * Pins down the string helpers: number and colour parsing, layer masks, version comparison, the
 * code page 932 check, compression and XML records. Most tests run a table of inputs against
 * expected results and stream the input into the failure message. Much of the coverage concerns
 * failures, where the exception type tells malformed text, out-of-range numbers and corrupt
 * compressed data apart. The XML tests rely on two small records whose members are described by
 * template specialisations placed before the tests.
 */
#include "pimzu/Extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Exception.h"
#include "engine/math/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/Base64.h"
#include "engine/compression/Deflate.h"

namespace {

// The defaulted comparison lets the XML test check a whole record at once, including against the
// optional that XMLToData returns.
struct Amount {
  float mantissa = 0;
  std::int64_t exponent = 0;
  bool operator==(const Amount&) const = default;
};
struct Other {
  int value = 0;
};

}  // namespace

// Names the root element and maps each child element to a field through a member pointer. A
// specialisation must sit in a namespace enclosing its primary template, which is why the unnamed
// namespace is closed before this and reopened afterwards.
template <>
struct XmlMembers<Amount> {
  static constexpr std::string_view name = "Amount";
  static constexpr auto members = std::tuple{XmlMember{"mantissa", &Amount::mantissa},
                                             XmlMember{"exponent", &Amount::exponent}};
};
// A second record with another root name, needed to see what happens when XML is read as the wrong
// type.
template <>
struct XmlMembers<Other> {
  static constexpr std::string_view name = "Other";
  static constexpr auto members = std::tuple{XmlMember{"value", &Other::value}};
};

namespace {

using engine::FormatException;
using engine::InvalidDataException;
using engine::OverflowException;

TEST(StringExtensions, ToIntAndToIntList) {
  EXPECT_EQ(StringExtensions::ToInt(" 42 "), 42);
  EXPECT_EQ(StringExtensions::ToInt("+7"), 7);
  EXPECT_EQ(StringExtensions::ToInt("-2147483648"), std::numeric_limits<int>::min());
  // Outer spaces and a sign are accepted, but the rest must be one decimal number: an inner space,
  // a fraction or a hex prefix is a format error.
  for (const char* bad : {"", " ", "abc", "1.5", "1 2", "0x10"})
    EXPECT_THROW(StringExtensions::ToInt(bad), FormatException) << bad;
  // One above the largest int: well-formed but out of range, so it raises a different exception
  // from the malformed texts.
  EXPECT_THROW(StringExtensions::ToInt("2147483648"), OverflowException);

  EXPECT_EQ(StringExtensions::ToIntList("1, 2,3"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(StringExtensions::ToIntList("-5"), (std::vector<int>{-5}));
  // No string at all gives an empty list, whereas an empty string below is one blank item and
  // fails, just as the gap in "1,,2" does.
  EXPECT_TRUE(StringExtensions::ToIntList(std::nullopt).empty());
  for (const char* bad : {"1,,2", "", "1,", ",1", "1;2"})
    EXPECT_THROW(StringExtensions::ToIntList(bad), FormatException) << bad;
  // One item out of range fails the whole call; the valid 1 before it is not returned.
  EXPECT_THROW(StringExtensions::ToIntList("1,99999999999"), OverflowException);
}

TEST(StringExtensions, ToColorFallsBackToMagenta) {
  // Magenta, {1, 0, 1, 1}, marks text that could not be read. Hex needs the leading #, so "FF0000"
  // falls back, and five digits fit no accepted form. The optional last pair is alpha: 80 in hex
  // is 128, giving 128/255.
  const std::vector<std::pair<const char*, engine::Color>> cases = {
      {"#FF0000", {1, 0, 0, 1}},     {"#00ff0080", {0, 1, 0, 128 / 255.0f}}, {"red", {1, 0, 0, 1}},
      {"nocolor", {1, 0, 1, 1}},     {"FF0000", {1, 0, 1, 1}},               {"", {1, 0, 1, 1}},
      {"#12345", {1, 0, 1, 1}},
  };
  for (const auto& [text, expected] : cases) {
    const engine::Color c = StringExtensions::ToColor(text);
    EXPECT_FLOAT_EQ(c.r, expected.r) << text;
    EXPECT_FLOAT_EQ(c.g, expected.g) << text;
    EXPECT_FLOAT_EQ(c.b, expected.b) << text;
    EXPECT_NEAR(c.a, expected.a, 1e-6f) << text;
  }
}

TEST(StringExtensions, LayersAndMasks) {
  EXPECT_EQ(StringExtensions::ToLayer("Default"), 0);
  EXPECT_EQ(StringExtensions::ToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(StringExtensions::ToLayer("NoSuchLayer"), -1);
  // A mask is 1 shifted left by the layer number, so layer 2 gives 4. Lists combine their bits
  // with OR: layers 0 and 2 give 1 | 4 = 5, and an empty list gives 0.
  EXPECT_EQ(StringExtensions::ToLayerMask("Ignore Raycast"), 4);
  // The unknown layer -1 shifts by 31: the sign bit.
  EXPECT_EQ(StringExtensions::ToLayerMask("NoSuchLayer"), std::numeric_limits<int>::min());
  EXPECT_EQ(StringExtensions::ToLayerMask(std::vector<std::string>{"Default", "Ignore Raycast"}), 5);
  EXPECT_EQ(StringExtensions::ToLayerMask(std::vector<std::string>{}), 0);
  // The unknown name is not skipped in a list either: its sign bit joins bit 0 of Default.
  EXPECT_EQ(StringExtensions::ToLayerMask(std::vector<std::string>{"Default", "NoSuchLayer"}),
            std::numeric_limits<int>::min() | 1);
}

TEST(StringExtensions, CheckPictographUnderCodePage932) {
  // True means the text does not survive a trip through code page 932 and back unchanged. That
  // reaches beyond emoji: characters missing from the table, ones that return as a different
  // character and invalid UTF-8 are reported too.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"", false},
      {"Hello, world 123", false},
      {"\xe3\x81\x8b\xe3\x81\xaa\xe3\x82\xab\xe3\x83\x8a\xe6\xbc\xa2\xe5\xad\x97", false},  // かなカナ漢字
      {"\xe2\x91\xa0\xe3\x88\xb1", false},             // ①㈱: NEC extensions are in the table
      {"\xef\xbd\xb1\xef\xbd\xb2", false},             // half-width katakana
      {"\xf0\x9f\x98\x80", true},                      // emoji
      {"ok\xe2\x9c\x85", true},                        // check mark outside the table
      {"\xe3\x80\x9c", true},                          // WAVE DASH reads back as FULLWIDTH TILDE
      {"\xc2\xa5", true},                              // YEN SIGN becomes the byte 0x5C, a backslash
      {"\xf0\xa0\xae\xb7", true},                      // a kanji outside the Basic Multilingual Plane
      {"bad \xff byte", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(StringExtensions::CheckPictograph(text), expected) << text;
}

TEST(StringExtensions, CompareVersion) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Parts are compared as numbers, so 1.10 is above 1.9 and 1.02 equals 1.2. The result is the
  // difference at the first unequal part, as in 2 - 5 = -3, and is clamped to the int range in the
  // last two rows. When one version merely has more parts, the longer is greater, even if the
  // extra part is 0. Identical texts give 0 without having to be numeric, as "abc" shows.
  const std::vector<Case> cases = {
      {"1.10", "1.9", 1},   {"2.0", "1.5", 1},      {"1.2.3", "1.2.3", 0}, {"1.2", "1.5", -3},
      {"1.02", "1.2", 0},   {"1.5", "1.2", 3},      {"10", "9", 1},        {" 1.2", "1.2", 0},
      {"abc", "abc", 0},    {"1.2", "1.2.1", -1},   {"1.2.1", "1.2", 1},   {"1", "1.0", -1},
      {"2147483647", "-2147483648", std::numeric_limits<int>::max()},
      {"-2147483648", "2147483647", std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(StringExtensions::CompareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  // Unlike the identical "abc" pair, differing texts must parse; an empty part or a letter raises
  // a format error.
  for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{{"1.x", "1.2"}, {"1..2", "1.2"}, {"", "1"}, {"v1", "v2"}})
    EXPECT_THROW(StringExtensions::CompareVersion(a, b), FormatException) << a << " vs " << b;
}

TEST(StringExtensions, IsVersionSearchesAnywhere) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"v1.2.3-beta", true}, {"1.2.3", true},  {"build 10.20.300 ok", true}, {"1.2.3.4", true},
      {"1.2", false},        {"1..2.3", false}, {"1.2.", false},              {"a.b.c", false},
      {"", false},           {"\xd9\xa1.\xd9\xa2.\xd9\xa3", false},  // Arabic-Indic digits are not [0-9]
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(StringExtensions::IsVersion(text), expected) << text;
}

TEST(StringExtensions, IsVersionCopesWithLongDigitRuns) {
  // A backtracking matcher recurses once per digit here and runs out of stack.
  const std::string digits(2'000'000, '7');
  EXPECT_FALSE(StringExtensions::IsVersion(digits));
  EXPECT_TRUE(StringExtensions::IsVersion(digits + "." + digits + "." + digits));
  // Many short runs instead of a few long ones; the first three already match, and the trailing
  // dot does no harm.
  std::string dots;
  for (int i = 0; i < 200000; ++i) dots += "12.";
  EXPECT_TRUE(StringExtensions::IsVersion(dots));
  EXPECT_FALSE(StringExtensions::IsVersion(std::string(500000, '.')));
}

TEST(StringExtensions, CompressionRoundTrips) {
  std::string long_text;
  // The numbers repeat after 1000 lines, so the second half of the text duplicates the first and
  // gives the compressor long-range matches.
  for (int i = 0; i < 2000; ++i) long_text += "line " + std::to_string(i * 7919 % 1000) + "\n";
  // The entry with an embedded NUL passes its length of 10 explicitly, since construction from a
  // plain literal would stop after "nul".
  const std::vector<std::string> texts = {
      "",
      "a",
      "Hello, world!",
      "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf \xf0\x9f\x98\x80\xf0\xa0\xae\xb7",
      std::string("nul\0inside", 10),
      long_text,
  };
  for (const std::string& text : texts) {
    const std::string packed = StringExtensions::Compression(text);
    EXPECT_EQ(StringExtensions::DeCompression(packed), text);
  }
  // The round trips above would still pass if both directions changed format together, so the
  // exact output is fixed here.
  EXPECT_EQ(StringExtensions::Compression(""), "AwA=");  // a raw stream: no zlib header
}

TEST(StringExtensions, CompressionBreaksLinesAfterSeventySixCharacters) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::to_string(i * 104729 % 997);
  const std::string packed = StringExtensions::Compression(text);
  // Base64 turns 3 bytes into 4 characters, so 57 bytes fill exactly one line of 76. Without more
  // than that there would be no break to find, and the checks below would prove nothing.
  ASSERT_GT(engine::Base64::Decode(packed).size(), 57u);
  EXPECT_EQ(packed.find("\r\n"), 76u);
  // Breaks separate lines and do not end the text.
  EXPECT_NE(packed.substr(packed.size() - 2), "\r\n");
  EXPECT_EQ(StringExtensions::Compression("short").find('\r'), std::string::npos);
}

TEST(StringExtensions, DeCompressionRefusesBadInput) {
  // Two stages can fail: text that is not Base64 gives a format error, while decodable bytes that
  // do not inflate give a data error.
  EXPECT_THROW(StringExtensions::DeCompression("not base64!"), FormatException);
  EXPECT_THROW(StringExtensions::DeCompression("AAAA"), InvalidDataException);  // stored block, bad length
  EXPECT_THROW(StringExtensions::DeCompression(""), InvalidDataException);      // no stream at all
  const std::string packed = StringExtensions::Compression(std::string(1 << 20, 'z'));
  // The second argument caps the unpacked size, so a tiny input cannot expand without limit. The
  // cap is inclusive: 1048576 bytes pass with a limit of 1 << 20.
  EXPECT_THROW(StringExtensions::DeCompression(packed, 1000), InvalidDataException);
  EXPECT_EQ(StringExtensions::DeCompression(packed, 1 << 20).size(), std::size_t{1} << 20);
  // Bytes that are not UTF-8 come back as U+FFFD.
  const std::vector<std::uint8_t> bad = {'a', 0xff, 'b'};
  // The bytes are packed directly rather than through Compression, so the invalid 0xff reaches the
  // decoder as it is.
  const std::string packedBad = engine::Base64::Encode(engine::Deflate::Compress(bad), true);
  // The literal is split because a hex escape takes in every hex digit that follows, and b would
  // become part of \xbd.
  EXPECT_EQ(StringExtensions::DeCompression(packedBad), "a\xef\xbf\xbd" "b");
}

TEST(StringExtensions, XmlRoundTripOfRecords) {
  // 1.25 is exact in binary, so the float can be compared for equality after its trip through
  // text.
  const Amount a{1.25f, -40};
  const std::string xml = StringExtensions::DataToXML(a);
  EXPECT_EQ(xml, StringExtensions::DataToXML(a, false));
  EXPECT_EQ(StringExtensions::XMLToData<Amount>(xml), a);
  // Well-formed XML with another root element gives an empty result, whereas the unclosed element
  // below throws.
  EXPECT_FALSE(StringExtensions::XMLToData<Other>(xml).has_value());
  EXPECT_THROW(StringExtensions::XMLToData<Amount>("<Amount>"), engine::InvalidOperationException);
}

}  // namespace
