#pragma once
// Glyphs rasterised with FreeType into one coverage (R8) atlas, packed in shelves. Glyphs
// come from the first of a font's files that has the character, else the replacement
// character U+FFFD. The renderer uploads the atlas when version() moves (only the rows
// touched since its last upload).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Font;

struct GlyphInfo {
  float advance = 0;   // pixels
  float bearingX = 0;  // from the pen to the bitmap's left edge
  float bearingY = 0;  // from the baseline up to the bitmap's top edge
  int width = 0;       // bitmap size in pixels; 0 for blanks
  int height = 0;
  Rect uv;             // in the atlas, normalised
};

struct LineMetrics {
  float ascender = 0;  // pixels above the baseline
  float descender = 0; // pixels below it (positive)
  float lineHeight = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The process's atlas.
  static GlyphAtlas& Shared();

  // False when no face of the font could be opened (the text then draws nothing).
  bool Glyph(const Font& font, char32_t codepoint, int pixelSize, bool bold, bool italic, GlyphInfo& out);
  bool Metrics(const Font& font, int pixelSize, LineMetrics& out);
  // Kerning between two characters of the primary face, in pixels.
  float Kerning(const Font& font, char32_t left, char32_t right, int pixelSize);

  int width() const { return kSize; }
  int height() const { return kSize; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint64_t version() const { return version_; }
  // Rows written since the last TakeDirtyRows call: [first, last); empty when first >= last.
  void TakeDirtyRows(int& first, int& last);
  // Starts over when full; glyphs handed out before are void from the next frame on.
  std::uint64_t generation() const { return generation_; }
  // Drops every glyph when the atlas filled up since the last call (the renderer calls it
  // between frames).
  void CollectIfFull();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  std::uint64_t generation_ = 1;
  int dirtyFirst_ = 0;
  int dirtyLast_ = 0;
  friend struct GlyphAtlasAccess;
};

}  // namespace engine
