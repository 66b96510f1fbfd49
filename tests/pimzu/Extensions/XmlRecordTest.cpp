/*
 * Writes sample records to XML text and reads them back, checking the exact layout, the round trip
 * and the refusals. XmlMembers specialisations tell XmlRecord the element name and the members of
 * each sample struct, and ToXml and FromXml work from those tables. Reading has three outcomes: a
 * record, an empty optional when the root element belongs to another type, or
 * InvalidOperationException when the text is malformed or a value does not fit its member.
 */
#include "pimzu/Extensions/XmlRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Exception.h"

namespace {

// The defaulted comparison follows float rules: -0 equals 0 and NaN differs from itself, so the
// round-trip test checks those two cases separately.
struct Amount {
  float mantissa = 0;
  std::int64_t exponent = 0;
  bool operator==(const Amount&) const = default;
};

// The underlying type sets the readable range, 0 to 255. High is above 127, so it would come back
// wrong if handled as a signed byte.
enum class Rank : std::uint8_t { Low = 1, High = 200 };

// Has a member for each kind of value under test: text, bool, signed and unsigned integers,
// floating point, an enum, a nested record, and lists of numbers, strings and records.
struct Profile {
  std::string name;
  bool active = false;
  int level = 0;
  std::uint64_t id = 0;
  double ratio = 0;
  Rank rank = Rank::Low;
  Amount wallet;
  std::vector<int> scores;
  std::vector<std::string> tags;
  std::vector<Amount> history;
  bool operator==(const Profile&) const = default;
};

// A record that holds a list of itself, so the text being read decides how deep the nesting goes.
struct Tree {
  int value = 0;
  std::vector<Tree> children;
};

}  // namespace

// The specialisations sit outside the unnamed namespace because a template can be specialised only
// in a namespace that encloses it. The name serves both as the root element and as the element of
// each list item of this type.
template <>
struct XmlMembers<Amount> {
  static constexpr std::string_view name = "Amount";
  // The tuple order is the order in which the elements are written. Reading accepts them in
  // another order.
  static constexpr auto members = std::tuple{XmlMember{"mantissa", &Amount::mantissa},
                                             XmlMember{"exponent", &Amount::exponent}};
};

template <>
struct XmlMembers<Profile> {
  static constexpr std::string_view name = "Profile";
  static constexpr auto members = std::tuple{
      XmlMember{"name", &Profile::name},       XmlMember{"active", &Profile::active},
      XmlMember{"level", &Profile::level},     XmlMember{"id", &Profile::id},
      XmlMember{"ratio", &Profile::ratio},     XmlMember{"rank", &Profile::rank},
      XmlMember{"wallet", &Profile::wallet},   XmlMember{"scores", &Profile::scores},
      XmlMember{"tags", &Profile::tags},       XmlMember{"history", &Profile::history}};
};

template <>
struct XmlMembers<Tree> {
  static constexpr std::string_view name = "Tree";
  static constexpr auto members = std::tuple{XmlMember{"value", &Tree::value}, XmlMember{"children", &Tree::children}};
};

namespace {

using engine::InvalidOperationException;

TEST(XmlRecord, WritesOneElementPerMember) {
  EXPECT_EQ(XmlRecord::ToXml(Amount{1.5f, -3}),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Amount>\n"
            "  <mantissa>1.5</mantissa>\n"
            "  <exponent>-3</exponent>\n"
            "</Amount>");
  Profile p;
  p.scores = {7};
  p.history = {{2, 1}};
  const std::string xml = XmlRecord::ToXml(p);
  // List items take the name of their type, so an int becomes an <int> element and a record item
  // uses its XmlMembers name.
  EXPECT_NE(xml.find("<scores>\n    <int>7</int>\n  </scores>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<history>\n    <Amount>\n      <mantissa>2</mantissa>"), std::string::npos) << xml;
  // Enums are stored as their number, so renumbering an enumerator changes what existing documents
  // mean.
  EXPECT_NE(xml.find("<rank>1</rank>"), std::string::npos) << xml;
}

TEST(XmlRecord, RoundTripsEveryKindOfValue) {
  // The first case stays at its defaults, which covers empty text and empty lists.
  std::vector<Profile> cases(6);
  cases[1].name = "  padded  ";
  // Strings made of blanks have to survive exactly, although blanks around numbers are skipped
  // when reading.
  cases[1].tags = {"", " ", "\t"};
  cases[2].name = "<tag attr=\"x\"> & 'quote' ]]>";
  // XML readers turn a raw carriage return into a line feed, and XML 1.0 does not allow most
  // control characters at all. Both therefore need special treatment to come back unchanged.
  cases[2].tags = {"line\r\nbreak", "cr\ronly", "bell\x01\x1f", "\xf0\x9f\x98\x80 \xe6\xbc\xa2"};
  cases[3].level = std::numeric_limits<int>::min();
  cases[3].id = std::numeric_limits<std::uint64_t>::max();
  // Negative zero compares equal to 0, so the sign bit is checked separately after the comparison.
  cases[3].ratio = -0.0;
  cases[3].wallet = {std::numeric_limits<float>::denorm_min(), std::numeric_limits<std::int64_t>::max()};
  cases[3].rank = Rank::High;
  cases[4].wallet = {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int64_t>::min()};
  cases[4].ratio = -std::numeric_limits<double>::infinity();
  cases[4].history = {{0.1f, 1}, {3.4028235e38f, -2}, {-1e-10f, 0}};
  cases[5].active = true;
  cases[5].level = std::numeric_limits<int>::max();
  cases[5].ratio = 0.1;
  cases[5].scores = {0, -1, 42};
  for (const Profile& p : cases) {
    const std::string xml = XmlRecord::ToXml(p);
    const std::optional<Profile> back = XmlRecord::FromXml<Profile>(xml);
    ASSERT_TRUE(back.has_value()) << xml;
    EXPECT_EQ(*back, p) << xml;
    EXPECT_EQ(std::signbit(back->ratio), std::signbit(p.ratio));
  }
  // NaN is not equal to itself, so this value cannot go through the comparison in the loop above.
  Amount nan{std::numeric_limits<float>::quiet_NaN(), 0};
  EXPECT_TRUE(std::isnan(XmlRecord::FromXml<Amount>(XmlRecord::ToXml(nan))->mantissa));
}

TEST(XmlRecord, ReadsWhatAPersonMightWrite) {
  // No declaration, other element order, spaces around numbers, unknown and missing members.
  const auto a = XmlRecord::FromXml<Amount>(
      "<Amount><extra><mantissa>9</mantissa></extra><exponent> +12 </exponent><mantissa>\n2.5E1\n</mantissa>"
      "</Amount>");
  ASSERT_TRUE(a.has_value());
  // The mantissa of 9 sits inside an unknown element and must not be mistaken for the member. The
  // result is 2.5E1 = 25 and +12.
  EXPECT_EQ(*a, (Amount{25.0f, 12}));
  // Members without an element keep the defaults of the struct.
  EXPECT_EQ(XmlRecord::FromXml<Amount>("<Amount/>"), Amount{});
  EXPECT_EQ(XmlRecord::FromXml<Amount>("\xef\xbb\xbf<Amount><exponent>1</exponent></Amount>"), (Amount{0, 1}));
  // Character references and CDATA sections join the surrounding text, 1 counts as true, and a
  // list item with the wrong element name is skipped.
  const auto p = XmlRecord::FromXml<Profile>(
      "<Profile><name>a&lt;b&#x1F600;<![CDATA[<c>]]>&unknown;</name><active>1</active>"
      "<scores><int>1</int><string>skip</string><int>2</int></scores></Profile>");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->name, "a<b\xf0\x9f\x98\x80<c>&unknown;");  // an unknown entity is left as text
  EXPECT_TRUE(p->active);
  EXPECT_EQ(p->scores, (std::vector<int>{1, 2}));
}

TEST(XmlRecord, AnotherTypesDocumentReadsAsNothing) {
  // The root name has to match exactly, including case. A mismatch is an ordinary empty result, so
  // a caller can try another type.
  EXPECT_FALSE(XmlRecord::FromXml<Amount>(XmlRecord::ToXml(Profile{})).has_value());
  EXPECT_FALSE(XmlRecord::FromXml<Amount>("<amount/>").has_value());
}

TEST(XmlRecord, RefusesBadDocuments) {
  // Each text is read as both types, and both must throw. Two Amount roots read as a Profile are
  // thus an error and not a mere mismatch, so the whole document is checked for form. A doctype is
  // refused outright, so entities declared in it are not expanded.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"only a declaration", "<?xml version=\"1.0\"?>"},
      {"unclosed", "<Amount><exponent>1</exponent>"},
      {"mismatched", "<Amount></Other>"},
      {"two roots", "<Amount/><Amount/>"},
      {"doctype", "<!DOCTYPE Amount><Amount/>"},
      {"entity bomb",
       "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
       "<Amount><exponent>&b;</exponent></Amount>"},
  };
  for (const auto& [name, xml] : cases) {
    EXPECT_THROW(XmlRecord::FromXml<Profile>(xml), InvalidOperationException) << name;
    EXPECT_THROW(XmlRecord::FromXml<Amount>(xml), InvalidOperationException) << name;
  }
}

TEST(XmlRecord, RefusesValuesThatDoNotFitTheirMember) {
  // The limits are missed by as little as possible: 9223372036854775808 is one above the int64
  // maximum. 1e39 exceeds the largest float, about 3.4e38, and must not turn into infinity.
  const std::vector<std::pair<const char*, std::string>> amounts = {
      {"word for number", "<exponent>ten</exponent>"},
      {"beyond int64", "<exponent>9223372036854775808</exponent>"},
      {"fraction for integer", "<exponent>1.5</exponent>"},
      {"sign twice", "<exponent>+-1</exponent>"},
      {"beyond float", "<mantissa>1e39</mantissa>"},
      {"lower-case inf", "<mantissa>inf</mantissa>"},
      {"hex float", "<mantissa>0x1p3</mantissa>"},
      {"empty number", "<mantissa></mantissa>"},
  };
  for (const auto& [name, body] : amounts)
    EXPECT_THROW(XmlRecord::FromXml<Amount>("<Amount>" + body + "</Amount>"), InvalidOperationException) << name;
  // 256 is one more than the byte behind Rank can hold, and a plain conversion would wrap it to 0.
  // A bad value deep inside a list item fails the whole read.
  const std::vector<std::pair<const char*, std::string>> profiles = {
      {"beyond int", "<level>2147483648</level>"},
      {"negative unsigned", "<id>-1</id>"},
      {"bad bool", "<active>yes</active>"},
      {"beyond enum", "<rank>256</rank>"},
      {"bad list item", "<history><Amount><exponent>x</exponent></Amount></history>"},
  };
  for (const auto& [name, body] : profiles)
    EXPECT_THROW(XmlRecord::FromXml<Profile>("<Profile>" + body + "</Profile>"), InvalidOperationException) << name;
}

TEST(XmlRecord, ErrorsNameTheLine) {
  try {
    XmlRecord::FromXml<Amount>("<Amount>\n<exponent>\n</Amount>");
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_NE(std::string(e.what()).find("(3, "), std::string::npos) << e.what();
  }
}

TEST(XmlRecord, RefusesToWriteANul) {
  Profile p;
  // The explicit length keeps the NUL inside the string; without it the text would end after the
  // first letter. XML cannot express a NUL, not even as a character reference.
  p.name = std::string("a\0b", 3);
  EXPECT_THROW(XmlRecord::ToXml(p), engine::ArgumentException);
}

TEST(XmlRecord, NestingOfASelfHoldingRecordIsBounded) {
  // Each level opens two elements, Tree and children, around one innermost Tree that holds 7.
  const auto nested = [](int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<Tree><children>";
    xml += "<Tree><value>7</value></Tree>";
    for (int i = 0; i < depth; ++i) xml += "</children></Tree>";
    return xml;
  };
  auto shallow = XmlRecord::FromXml<Tree>(nested(10));
  ASSERT_TRUE(shallow.has_value());
  // Points into the optional, which has to stay alive and unchanged during the walk down.
  const Tree* t = &*shallow;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(t->children.size(), 1u);
    t = &t->children[0];
  }
  EXPECT_EQ(t->value, 7);
  // At this depth, unbounded recursion would use up the stack and end the process, so the reader
  // has to stop with an exception that can be caught.
  EXPECT_THROW(XmlRecord::FromXml<Tree>(nested(100000)), InvalidOperationException);
}

}  // namespace
