#pragma once
// Lays styled runs out in a rectangle: line breaks at '\n', word wrap at spaces (and
// between any two characters of a word too long for a line), alignment by the nine
// anchors, and vertical truncation of lines that do not fit. Output quads are in the
// rectangle's space: origin at its lower-left corner, y up, in layout units.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;
class GlyphAtlas;

struct TextRunStyle {
  std::string text;  // UTF-8
  Color color{1, 1, 1, 1};
  float size = 14;   // layout units
  bool bold = false;
  bool italic = false;
};

struct TextLayoutSettings {
  float width = 100;
  float height = 100;
  int alignment = 0;     // TextAnchor numbering: 0 upper left ... 8 lower right
  bool wrap = true;      // false lets lines run past the width
  bool truncate = true;  // false keeps lines below the rectangle
  float lineSpacing = 1;
  float pixelsPerUnit = 1;  // glyphs are rasterised at size x this for a sharp picture
};

struct GlyphQuad {
  Rect rect;  // layout units, lower-left origin
  Rect uv;
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  Vector2 preferredSize;  // the unwrapped text's width and its lines' height
  int lineCount = 0;
};

class TextLayout {
 public:
  static void Layout(const std::vector<TextRunStyle>& runs, const TextLayoutSettings& settings, const Font& font,
                     GlyphAtlas& atlas, TextLayoutResult& out);
};

// UTF-8 to code points; invalid bytes and lone surrogates become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
