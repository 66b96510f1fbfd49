#include <gtest/gtest.h>

#include "engine/font/Font.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/font/TextLayout.h"

using namespace engine;

namespace {

TextLayoutResult Lay(const std::string& text, TextLayoutSettings s, float size = 20) {
  TextLayoutResult r;
  TextRunStyle run;
  run.text = text;
  run.size = size;
  TextLayout::Layout({run}, s, *Font::Default(), GlyphAtlas::Shared(), r);
  return r;
}

Rect Bounds(const TextLayoutResult& r) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& q : r.quads) {
    x0 = std::min(x0, q.rect.x);
    y0 = std::min(y0, q.rect.y);
    x1 = std::max(x1, q.rect.x + q.rect.width);
    y1 = std::max(y1, q.rect.y + q.rect.height);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

TEST(Font, SettingsFindALatinAndAJapaneseFace) {
  const auto& files = Font::Default()->files();
  ASSERT_EQ(files.size(), 2u) << "both fonts from ./dev setup must be installed";
  EXPECT_EQ(Font::Resolve("/no/such/font.ttf"), "");
  // A language no installed font covers resolves to nothing rather than the default face.
  EXPECT_EQ(Font::Resolve(":lang=th"), "");
}

TEST(TextLayout, AlignsWrapsAndTruncatesInsideTheRectangle) {
  TextLayoutSettings s;
  s.width = 200;
  s.height = 100;
  struct Case {
    int alignment;
    bool left, right, top, bottom;  // which edge the text hugs
  } cases[] = {{0, true, false, true, false}, {4, false, false, false, false}, {8, false, true, false, true}};
  for (const Case& c : cases) {
    s.alignment = c.alignment;
    TextLayoutResult r = Lay("Coin 120", s);
    ASSERT_EQ(r.quads.size(), 7u) << c.alignment;  // the space draws nothing
    Rect b = Bounds(r);
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.x + b.width, 200);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.y + b.height, 100);
    if (c.left) {
      EXPECT_LT(b.x, 4);
    }
    if (c.right) {
      EXPECT_GT(b.x + b.width, 196);
    }
    if (c.top) {
      EXPECT_GT(b.y + b.height, 90);
    }
    if (c.bottom) {
      EXPECT_LT(b.y, 10);
    }
    if (!c.left && !c.right) {
      EXPECT_NEAR(b.x + b.width / 2, 100, 4);
    }
  }
  // Word wrap keeps words whole; a narrow box makes more lines.
  s.alignment = 0;
  s.width = 60;
  s.height = 1000;
  TextLayoutResult wrapped = Lay("aaa bbb ccc", s);
  EXPECT_EQ(wrapped.lineCount, 3);
  EXPECT_LE(Bounds(wrapped).x + Bounds(wrapped).width, 60);
  // A word longer than the line breaks between characters instead of overflowing.
  TextLayoutResult longWord = Lay("mmmmmmmmmmmm", s);
  EXPECT_GT(longWord.lineCount, 1);
  EXPECT_LE(Bounds(longWord).x + Bounds(longWord).width, 60.5f);
  // Truncation drops lines that do not fit; overflow keeps them.
  s.height = 30;
  EXPECT_EQ(Lay("a\nb\nc", s).lineCount, 1);
  s.truncate = false;
  EXPECT_EQ(Lay("a\nb\nc", s).lineCount, 3);
}

TEST(TextLayout, JapaneseGlyphsAndBrokenTextStillDraw) {
  TextLayoutSettings s;
  s.width = 400;
  s.height = 100;
  // Kanji numerals come from the Japanese face.
  EXPECT_EQ(Lay("十万", s).quads.size(), 2u);
  // Invalid UTF-8 and a lone surrogate become the replacement character, one quad each.
  EXPECT_EQ(DecodeUtf8("a\xff" "b"), U"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Lay("a\xff" "b", s).quads.size(), 3u);
  // Styled runs: each quad carries its run's colour; bold is wider.
  TextLayoutResult r;
  TextRunStyle plain{"W", Color(1, 0, 0, 1), 30, false, false};
  TextRunStyle bold{"W", Color(0, 0, 1, 1), 30, true, false};
  TextLayout::Layout({plain, bold}, s, *Font::Default(), GlyphAtlas::Shared(), r);
  ASSERT_EQ(r.quads.size(), 2u);
  EXPECT_EQ(r.quads[0].color.r, 1);
  EXPECT_EQ(r.quads[1].color.b, 1);
  EXPECT_GT(r.quads[1].rect.width, r.quads[0].rect.width);
}
