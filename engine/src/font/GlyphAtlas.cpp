/*
 * Rasterises glyphs with FreeType into one square 8-bit texture and hands out their metrics and
 * texture coordinates. A lookup picks a face, checks the cache, and on a miss renders the glyph,
 * packs it onto a shelf and widens the range of dirty rows, which TakeDirtyRows reports and
 * resets. When space runs out the lookup fails and only sets a flag; CollectIfFull later empties
 * the atlas, after which coordinates handed out earlier no longer apply. The current size of a
 * face is shared state, so Activate must come before anything that reads or loads at a size.
 */
#include "engine/font/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Debug.h"
#include "engine/font/Font.h"

namespace engine {

namespace {

// One opened font file with an FT_Size per pixel size used. The sizes belong to the face and go
// with it in FT_Done_Face. The failed flag stops a bad file from being reopened and logged on each
// lookup.
struct FaceEntry {
  FT_Face face = nullptr;
  std::unordered_map<int, FT_Size> sizes;
  bool failed = false;
};

struct GlyphKey {
  std::string file;
  std::uint32_t glyph;
  int size;
  int style;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    // Fields may overlap in the hash: size 256 and style 1 both set bit 28. That only costs a
    // collision, since equality compares all the fields.
    return std::hash<std::string>()(k.file) ^ (std::size_t(k.glyph) * 2654435761u) ^
           (std::size_t(k.size) << 20) ^ (std::size_t(k.style) << 28);
  }
};

}  // namespace

struct GlyphAtlas::Impl {
  FT_Library library = nullptr;
  std::unordered_map<std::string, FaceEntry> faces;
  std::unordered_map<GlyphKey, GlyphInfo, GlyphKeyHash> glyphs;
  // Next free position and the tallest glyph on the current shelf. Starting at 1 leaves the solid
  // texel at (0, 0) untouched.
  int shelfX = 1, shelfY = 1, shelfHeight = 0;
  bool full = false;

  FT_Face Face(const std::string& file) {
    FaceEntry& e = faces[file];
    if (!e.face && !e.failed) {
      if (!library || FT_New_Face(library, file.c_str(), 0, &e.face) != 0) {
        e.failed = true;
        e.face = nullptr;
        Debug::LogWarning("Font: cannot open " + file);
      }
    }
    return e.face;
  }

  bool Activate(const std::string& file, int pixelSize) {
    FT_Face face = Face(file);
    if (!face) return false;
    FaceEntry& e = faces[file];
    auto it = e.sizes.find(pixelSize);
    if (it == e.sizes.end()) {
      FT_Size size = nullptr;
      if (FT_New_Size(face, &size) != 0) return false;
      // FT_Set_Pixel_Sizes changes the face's active size, so the new one must be activated first
      // or another cached size would be altered.
      FT_Activate_Size(size);
      if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
      it = e.sizes.emplace(pixelSize, size).first;
    }
    return FT_Activate_Size(it->second) == 0;
  }
};

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()), pixels_(std::size_t(kSize) * kSize, 0) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    Debug::LogError("Font: FreeType did not start");
  }
  // A solid texel at (0, 0) for underlines and boxes drawn with the atlas bound.
  pixels_[0] = 255;
  // Dirty rows form a half-open range [first, last), so the row holding the solid texel is
  // reported on the first take.
  dirtyFirst_ = 0;
  dirtyLast_ = 1;
}

GlyphAtlas::~GlyphAtlas() {
  // Faces must go before the library that created them.
  for (auto& [file, e] : impl_->faces)
    if (e.face) FT_Done_Face(e.face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

void GlyphAtlas::TakeDirtyRows(int& first, int& last) {
  first = dirtyFirst_;
  last = dirtyLast_;
  // An empty range is stored as first = kSize, last = 0, so the min and max in Glyph work without
  // a special case.
  dirtyFirst_ = kSize;
  dirtyLast_ = 0;
}

void GlyphAtlas::CollectIfFull() {
  if (!impl_->full) return;
  impl_->full = false;
  impl_->glyphs.clear();
  // Starts at index 1 to keep the solid texel.
  std::fill(pixels_.begin() + 1, pixels_.end(), 0);
  impl_->shelfX = 1;
  impl_->shelfY = 1;
  impl_->shelfHeight = 0;
  dirtyFirst_ = 0;
  dirtyLast_ = kSize;
  ++version_;
  // The generation changes only when old coordinates become invalid, while the version also
  // changes when a glyph is added.
  ++generation_;
}

bool GlyphAtlas::Metrics(const Font& font, int pixelSize, LineMetrics& out) {
  const auto& files = font.files();
  if (files.empty() || !impl_->Activate(files.front(), std::max(1, pixelSize))) return false;
  FT_Face face = impl_->Face(files.front());
  // FreeType metrics are in 1/64 pixel: 768 means 12 pixels. The descender is negative below the
  // baseline and is flipped to a positive depth.
  out.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  out.descender = -static_cast<float>(face->size->metrics.descender) / 64.0f;
  out.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  return true;
}

float GlyphAtlas::Kerning(const Font& font, char32_t left, char32_t right, int pixelSize) {
  const auto& files = font.files();
  if (files.empty() || !impl_->Activate(files.front(), std::max(1, pixelSize))) return 0;
  FT_Face face = impl_->Face(files.front());
  if (!FT_HAS_KERNING(face)) return 0;
  FT_UInt a = FT_Get_Char_Index(face, left), b = FT_Get_Char_Index(face, right);
  // Index 0 means the face lacks the character. Only the first file is consulted, so a pair drawn
  // from a fallback face gets no kerning from that face.
  if (!a || !b) return 0;
  FT_Vector k{};
  if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return static_cast<float>(k.x) / 64.0f;
}

bool GlyphAtlas::Glyph(const Font& font, char32_t codepoint, int pixelSize, bool bold, bool italic, GlyphInfo& out) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto& files = font.files();
  if (files.empty()) return false;
  // The first face that has the character; else the replacement character.
  const std::string* file = nullptr;
  FT_UInt index = 0;
  // The files are searched in full for one character before moving to the next, so a later face
  // that has the real character wins over a replacement mark in the first.
  for (char32_t cp : {codepoint, char32_t(0xFFFD), char32_t('?')}) {
    for (const auto& f : files) {
      FT_Face face = impl_->Face(f);
      if (!face) continue;
      FT_UInt i = FT_Get_Char_Index(face, cp);
      if (i) {
        file = &f;
        index = i;
        break;
      }
    }
    if (file) break;
  }
  if (!file) return false;
  const int style = (bold ? 1 : 0) | (italic ? 2 : 0);
  // Keyed by glyph index rather than code point, so characters that map to the same glyph of a
  // file share one atlas entry.
  GlyphKey key{*file, index, pixelSize, style};
  auto found = impl_->glyphs.find(key);
  if (found != impl_->glyphs.end()) {
    out = found->second;
    return true;
  }
  if (!impl_->Activate(*file, pixelSize)) return false;
  FT_Face face = impl_->Face(*file);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  GlyphInfo info;
  info.advance = static_cast<float>(slot->advance.x) / 64.0f;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (bold) {
      // Strength is in 1/64 pixel: 1 pixel up to size 24, then size / 24, so size 48 gives 128, or
      // 2 pixels. The advance grows by a matching amount to keep letters apart.
      FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, pixelSize * 64 / 24));
      info.advance += std::max(1.0f, static_cast<float>(pixelSize) / 24.0f);
    }
    if (italic) {
      // 0x366A / 0x10000 is about 0.21: a point 10 pixels above the baseline moves about 2 pixels
      // right, and the baseline stays put.
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  info.width = static_cast<int>(bm.width);
  info.height = static_cast<int>(bm.rows);
  info.bearingX = static_cast<float>(slot->bitmap_left);
  info.bearingY = static_cast<float>(slot->bitmap_top);
  // A blank glyph such as a space takes no atlas room but is still cached for its advance.
  if (info.width > 0 && info.height > 0) {
    // Shelf packing with a one-texel gap so bilinear sampling never bleeds.
    if (impl_->shelfX + info.width + 1 > kSize) {
      // With a 10 x 12 glyph placed first at (1, 1), the next starts at x = 12. If 12 stays the
      // tallest height, the next shelf starts at y = 14.
      impl_->shelfX = 1;
      impl_->shelfY += impl_->shelfHeight + 1;
      impl_->shelfHeight = 0;
    }
    if (impl_->shelfY + info.height + 1 > kSize || info.width + 2 > kSize) {
      impl_->full = true;
      // Not cached, so the same glyph can succeed after CollectIfFull. Clearing here instead would
      // invalidate coordinates the caller is still gathering.
      return false;
    }
    const int x0 = impl_->shelfX, y0 = impl_->shelfY;
    // Atlas row 0 is the bottom: the bitmap's top row goes highest.
    for (int r = 0; r < info.height; ++r) {
      const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
      // For height 12 at y0 = 1, bitmap row 0 goes to atlas row 12 and row 11 to atlas row 1.
      const int row = y0 + (info.height - 1 - r);
      std::memcpy(&pixels_[std::size_t(row) * kSize + x0], src, std::size_t(info.width));
    }
    dirtyFirst_ = std::min(dirtyFirst_, y0);
    dirtyLast_ = std::max(dirtyLast_, y0 + info.height);
    impl_->shelfX += info.width + 1;
    impl_->shelfHeight = std::max(impl_->shelfHeight, info.height);
    const float inv = 1.0f / kSize;
    info.uv = Rect(x0 * inv, y0 * inv, info.width * inv, info.height * inv);
    ++version_;
  }
  impl_->glyphs.emplace(key, info);
  out = info;
  return true;
}

}  // namespace engine
