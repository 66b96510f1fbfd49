/*
 * Turns styled text runs into positioned, textured quads plus a preferred size. Runs are decoded
 * from UTF-8 into one flat list of items with advances in layout units, the list is cut into
 * lines, and the lines are then placed in a box whose y axis points up. Quads carry atlas
 * coordinates, so they hold only until the atlas is next emptied; the layout itself does not empty
 * it.
 */
#include "engine/font/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Numeric.h"
#include "engine/font/Font.h"
#include "engine/font/GlyphAtlas.h"

namespace engine {

// Accepts any bytes: malformed input yields U+FFFD and decoding goes on.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    // Stray continuation bytes, C0, C1 and F5 upward match no branch, so they keep length 1 and
    // U+FFFD.
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c < 0xE0) {
      len = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
      len = 3;
    } else if (c >= 0xF0 && c < 0xF5) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= n;
      // Strips the length marker from the lead byte. For E3 81 82 the value goes 3, then 3 * 64 +
      // 1 = 193, then 193 * 64 + 2 = 0x3042.
      char32_t v = c & (0x7F >> len);
      for (std::size_t k = 1; ok && k < len; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) ok = false;
        else v = (v << 6) | (p[i + k] & 0x3F);
      }
      // Rejects overlong forms: E0 80 80 decodes to 0, below the three-byte minimum of 0x800. The
      // next test also drops surrogates and values past 0x10FFFF.
      const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
      if (ok && v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
        cp = v;
      } else {
        len = 1;  // resynchronise on the next byte
      }
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

// One decoded character. Its run number indexes both the caller's runs and the metrics computed
// per run.
struct Item {
  char32_t cp;
  int run;
  float advance;  // layout units
  GlyphInfo glyph;
  float scale;    // layout units per glyph pixel
  bool hasGlyph;
};

bool BreaksAnywhere(char32_t c) {
  // Kana, kanji and full-width forms wrap between any two characters.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

struct Line {
  int begin = 0, end = 0;  // items [begin, end)
  float width = 0;         // without trailing spaces
  float ascender = 0;
  float height = 0;
};

}  // namespace

void TextLayout::Layout(const std::vector<TextRunStyle>& runs, const TextLayoutSettings& settings, const Font& font,
                        GlyphAtlas& atlas, TextLayoutResult& out) {
  // Cleared first, so the early return on missing metrics leaves an empty result.
  out.quads.clear();
  out.preferredSize = Vector2(0, 0);
  out.lineCount = 0;
  const float ppu = settings.pixelsPerUnit > 0 && std::isfinite(settings.pixelsPerUnit) ? settings.pixelsPerUnit : 1;
  std::vector<Item> items;
  std::vector<LineMetrics> runMetrics(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRunStyle& run = runs[r];
    // A skipped run adds no items and keeps its default metrics. The negated comparison also
    // catches NaN.
    if (!(run.size > 0) || !std::isfinite(run.size)) continue;
    const int pixelSize = std::clamp(SaturatingCast<int>(std::lround(run.size * ppu)), 1, 512);
    // Glyphs exist only at whole pixel sizes from 1 to 512, and scale makes up the difference.
    // Size 10.3 at 2 pixels per unit rasterises at 21 and is scaled by 10.3 / 21; size 1000 at 1
    // per unit rasterises at 512 and is enlarged.
    const float scale = run.size / static_cast<float>(pixelSize);
    LineMetrics m;
    if (!atlas.Metrics(font, pixelSize, m)) return;
    runMetrics[r] = {m.ascender * scale, m.descender * scale, m.lineHeight * scale};
    char32_t previous = 0;
    for (char32_t cp : DecodeUtf8(run.text)) {
      Item it{cp, static_cast<int>(r), 0, {}, scale, false};
      if (cp != '\n' && cp != '\r') {
        // A tab borrows the space glyph. A character without a glyph stays in the list with zero
        // advance and draws nothing.
        it.hasGlyph = atlas.Glyph(font, cp == '\t' ? U' ' : cp, pixelSize, run.bold, run.italic, it.glyph);
        it.advance = it.hasGlyph ? it.glyph.advance * scale : 0;
        // Kerning goes into the preceding item's advance, which shifts the current glyph. It is
        // limited to pairs within one run.
        if (previous && !items.empty() && items.back().run == it.run)
          items.back().advance += atlas.Kerning(font, previous, cp, pixelSize) * scale;
      }
      previous = cp;
      items.push_back(it);
    }
  }

  // Lines.
  std::vector<Line> lines;
  auto finish = [&](int begin, int end) {
    Line line;
    line.begin = begin;
    line.end = end;
    int last = end;
    // Trailing spaces are left out of the width, so they do not disturb centred or right-aligned
    // text, yet they remain in the item range.
    while (last > begin && (items[last - 1].cp == ' ' || items[last - 1].cp == '\n' || items[last - 1].cp == '\r'))
      --last;
    for (int i = begin; i < last; ++i) line.width += items[i].advance;
    for (int i = begin; i < end; ++i) {
      const LineMetrics& m = runMetrics[items[i].run];
      line.ascender = std::max(line.ascender, m.ascender);
      line.height = std::max(line.height, m.lineHeight);
    }
    if (line.height == 0 && !runMetrics.empty()) {
      // An empty line takes the height of the run it sits in (or the first run).
      const LineMetrics& m = runMetrics[begin < static_cast<int>(items.size()) ? items[begin].run : 0];
      line.ascender = m.ascender;
      line.height = m.lineHeight;
    }
    // Spacing scales the line height but not the ascender, so it changes the distance between
    // baselines and not the offset of the first one from the top of the text.
    line.height *= settings.lineSpacing;
    lines.push_back(line);
  };
  float unwrappedWidth = 0, unwrappedLine = 0;
  int begin = 0;
  float width = 0;
  int lastBreak = -1;  // items before this index fit on the line when broken here
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const Item& it = items[i];
    if (it.cp == '\n') {
      unwrappedWidth = std::max(unwrappedWidth, unwrappedLine);
      unwrappedLine = 0;
      finish(begin, i + 1);
      begin = i + 1;
      width = 0;
      lastBreak = -1;
      continue;
    }
    unwrappedLine += it.advance;
    // Spaces may hang past the edge without wrapping. The i > begin test leaves at least one item
    // on a line, so a box narrower than a character still makes progress.
    if (settings.wrap && it.cp != ' ' && width + it.advance > settings.width + 0.01f && i > begin) {
      // With width 50 and advances of 10, "aaa bbb" overflows at item 5. The break after the space
      // is 4, so the line is [0, 4) and item 4 is measured again on the next one. Without a break
      // point the word is cut at i.
      int at = lastBreak > begin ? lastBreak : i;
      finish(begin, at);
      begin = at;
      width = 0;
      for (int k = begin; k < i; ++k) width += items[k].advance;
      lastBreak = -1;
    }
    width += it.advance;
    if (it.cp == ' ') lastBreak = i + 1;
    else if (BreaksAnywhere(it.cp)) lastBreak = i + 1;
    // Also allows a break before a wide character that follows, say, a Latin letter.
    if (i + 1 < n && BreaksAnywhere(items[i + 1].cp) && it.cp != ' ') lastBreak = i + 1;
  }
  unwrappedWidth = std::max(unwrappedWidth, unwrappedLine);
  // A final newline does not open another line: "a\n" gives one line and "a\n\n" two. Empty text
  // still gives one.
  if (begin < n || lines.empty()) finish(begin, n);

  float total = 0;
  for (const Line& l : lines) total += l.height;
  // The width ignores wrapping, but the height counts the wrapped lines, including those
  // truncation drops below.
  out.preferredSize = Vector2(unwrappedWidth, total);

  // Lines that do not fit are dropped when truncating.
  std::size_t shown = lines.size();
  if (settings.truncate) {
    float h = 0;
    shown = 0;
    for (const Line& l : lines) {
      if (h + l.height > settings.height + 0.5f) break;
      h += l.height;
      ++shown;
    }
    // Alignment then uses the height of the shown lines only.
    total = h;
  }
  out.lineCount = static_cast<int>(shown);
  // Alignment 4 gives 4 / 3 = 1 and 4 % 3 = 1, middle and centre.
  const int vertical = settings.alignment / 3;   // 0 upper, 1 middle, 2 lower
  const int horizontal = settings.alignment % 3;  // 0 left, 1 centre, 2 right
  // The top edge of the text, measured up from the box bottom. Height 100 with 40 of text in the
  // middle gives 70, so the text spans 70 down to 30.
  float top = vertical == 0 ? settings.height : vertical == 1 ? (settings.height + total) / 2 : total;
  for (std::size_t li = 0; li < shown; ++li) {
    const Line& line = lines[li];
    float x = horizontal == 0 ? 0 : horizontal == 1 ? (settings.width - line.width) / 2 : settings.width - line.width;
    const float baseline = top - line.ascender;
    for (int i = line.begin; i < line.end; ++i) {
      const Item& it = items[i];
      if (it.hasGlyph && it.glyph.width > 0 && it.cp != ' ') {
        GlyphQuad q;
        // bearingY is the height of the bitmap's top above the baseline, so subtracting the bitmap
        // height gives its bottom: bearing 9 with height 12 starts 3 pixels below.
        q.rect = Rect(x + it.glyph.bearingX * it.scale, baseline + (it.glyph.bearingY - it.glyph.height) * it.scale,
                      it.glyph.width * it.scale, it.glyph.height * it.scale);
        q.uv = it.glyph.uv;
        q.color = runs[it.run].color;
        out.quads.push_back(q);
      }
      // Applied to undrawn items too, since spaces must still move the pen.
      x += it.advance;
    }
    top -= line.height;
  }
}

}  // namespace engine
