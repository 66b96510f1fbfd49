/*
 * Checks how rich text markup becomes styled runs, colours, shown text and tag lengths. Most tests
 * call the static parser with a string and a base style or compare tables of inputs; one goes
 * through the text component, which supplies its own colour and size as the base. The common rule
 * is that a recognised tag changes style and takes no room, while markup that is not understood
 * stays visible as text.
 */
#include "engine/ui/RichTextParser.h"

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

TEST(RichTextParserTest, TagsStyleRunsAndTakeNoWidth) {
  RichTextStyle base;
  base.size = 40;
  // Each style change starts a new run, so the lone space between two tags is a run too. Closing a
  // tag restores what was in force before it, and the unclosed italic tag lasts to the end of the
  // text.
  auto runs = RichTextParser::Parse("Lv <color=#FF8000>2</color> <b>big <size=60>x</size></b><i>i", base);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, "Lv ");
  EXPECT_TRUE(runs[0].color.Equals(Color(1, 1, 1, 1)));
  EXPECT_EQ(runs[1].text, "2");
  EXPECT_FLOAT_EQ(runs[1].color.g, 128.0f / 255.0f);
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[3].text, "big ");
  EXPECT_TRUE(runs[3].bold);
  EXPECT_EQ(runs[4].text, "x");
  EXPECT_EQ(runs[4].size, 60);
  EXPECT_TRUE(runs[4].bold);
  EXPECT_EQ(runs[5].text, "i");
  EXPECT_TRUE(runs[5].italic);
  EXPECT_FALSE(runs[5].bold);
  EXPECT_EQ(runs[5].size, 40);
}

TEST(RichTextParserTest, ColorForms) {
  struct Case {
    const char* value;
    bool ok;
    Color c;
  };
  // Short forms repeat each digit, so the alpha digit 8 in #0F08 is read as 0x88 = 136. Bad
  // digits, a wrong digit count, an empty string and an unknown name all fail, and the output
  // colour is then not checked.
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},           {"#ffffff00", true, {1, 1, 1, 0}},
      {"#0F08", true, {0, 1, 0, 136.0f / 255}},  {"red", true, {1, 0, 0, 1}},
      {"#GG0000", false, {}},                    {"#12345", false, {}},
      {"", false, {}},                           {"crimson", false, {}},
  };
  for (const Case& c : cases) {
    Color got;
    EXPECT_EQ(RichTextParser::ParseColor(c.value, got), c.ok) << c.value;
    if (c.ok) {
      EXPECT_TRUE(got.Equals(c.c)) << c.value << " " << got.ToString();
    }
  }
}

TEST(RichTextParserTest, VisibleLengthCountsUtf16UnitsOfTheShownText) {
  struct Case {
    const char* text;
    bool rich;
    const char* shown;
    int length;
  };
  // Lengths count UTF-16 units, not bytes or characters: the first character of the non-ASCII case
  // is three bytes but one unit, and the emoji is four bytes and two units. With the bad size
  // value the opening tag stays and the closing one is dropped, which leaves 10 + 1 = 11.
  const Case cases[] = {
      {"Level1", true, "Level1", 6},
      {"<color=#ffffff00>abc</color>", true, "abc", 3},
      {"a<b>b</b>", false, "a<b>b</b>", 9},                    // rich text off: tags are text
      {"<unknown>x", true, "<unknown>x", 10},                  // not a tag of ours
      {"a < b > c", true, "a < b > c", 9},
      {"<size=abc>x</size>", true, "<size=abc>x", 11},         // a bad value keeps the tag as text
      {"</color>x", true, "x", 1},                              // a stray end tag is dropped
      {"\xE4\xB8\x87<b>\xF0\x9F\x98\x80</b>", true, "\xE4\xB8\x87\xF0\x9F\x98\x80", 3},  // 万 and an emoji (2 units)
      // an encoded lone surrogate is no UTF-8: each bad byte shows as U+FFFD
      {"a\xED\xA0\x80z", true, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz", 5},
      {"<b", true, "<b", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RichTextParser::ParsedText(c.text, c.rich), c.shown) << c.text;
    EXPECT_EQ(RichTextParser::VisibleLength(c.text, c.rich), c.length) << c.text;
  }
}

TEST(RichTextParserTest, SizeTagsAbsoluteRelativeAndPercent) {
  RichTextStyle base;
  base.size = 40;
  // Relative sizes start from the base of 40: 40 + 10 = 50, half of 40 is 20, and 40 - 50 = -10 is
  // raised to 0. A number with no sign or percent is taken as it is.
  auto runs = RichTextParser::Parse("<size=+10>a</size><size=50%>b</size><size=-50>c</size><size=12.5>d", base);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].size, 50);
  EXPECT_EQ(runs[1].size, 20);
  EXPECT_EQ(runs[2].size, 0) << "never negative";
  EXPECT_EQ(runs[3].size, 12.5f);
}

class RichTextComponentTest : public ui_testing::UIFixture {};

TEST_F(RichTextComponentTest, TheComponentParsesWithItsOwnColourAndSize) {
  auto t = NewComponent<RichText>("Coins");
  t->set_color(Color(0, 0, 1, 1));
  t->set_fontSize(72);
  t->set_text("<color=#FF0000>12</color> coins");
  // The untagged run takes the component's blue and size 72, while the tag overrides the colour of
  // its own run only.
  auto runs = t->GetRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].color.Equals(Color(1, 0, 0, 1)));
  EXPECT_TRUE(runs[1].color.Equals(Color(0, 0, 1, 1)));
  EXPECT_EQ(runs[1].size, 72);
  EXPECT_EQ(t->GetParsedText(), "12 coins");
  EXPECT_EQ(t->visibleLength(), 8);
}

}  // namespace

TEST(RichTextParserTest, TagAtFindsOnlyOurWellFormedTags) {
  const std::string text = "<b>x<color=#ff0000>y</color><size=20>z</size><q> a<b <i";
  const struct {
    std::size_t at, length;
    bool color;
  } cases[] = {
      {0, 3, false},
      {4, 15, true},
      {20, 8, true},
      {28, 9, false},
      {38, 7, false},
      // No tags: not a '<'; <q> is no tag of ours; "<b <i" has no '>' before the next '<'.
      {3, 0, false},
      {45, 0, false},
      {50, 0, false},
      {53, 0, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so the check passes only if TagAt really
    // writes the flag. It is not checked where no tag is found.
    bool isColor = !c.color;
    EXPECT_EQ(RichTextParser::TagAt(text, c.at, &isColor), c.length) << c.at;
    if (c.length) {
      EXPECT_EQ(isColor, c.color) << c.at;
    }
  }
}
