/*
 * Keeps a texture's pixels on the CPU as one Color32 array, lowest row first, whatever the format.
 * The setters reduce each colour to what the format can hold and leave the texture unmarked; Apply
 * then calls Touch to report the change. Mip levels on the CPU are built when first asked for and
 * refreshed only once they exist. Loading, encoding and reading back from a render target all work
 * on the same array, and images are flipped on the way in and out because their rows start at the
 * top.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/render/RenderTexture.h"
#include "engine/src/render/ImageCodec.h"

namespace engine {

namespace {

// A format added here also needs its case in Store, which decides the channels kept, and in
// EncodeToPNG, which decides the channels written.
bool KnownFormat(TextureFormat f) {
  return f == TextureFormat::RGB24 || f == TextureFormat::RGBA32 || f == TextureFormat::ARGB32 ||
         f == TextureFormat::R8;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

const std::array<Color32, 64>& Texture2D::FailedLoadImage() {
  static const std::array<Color32, 64> image = [] {
    // A red question mark on white, rows from the top.
    static constexpr const char* rows[8] = {"..####..", ".##..##.", ".##..##.", "....##..",
                                            "...##...", "........", "...##...", "...##..."};
    // Text row 0 goes to pixel row 7, indices 56 to 63, since pixel rows start at the bottom.
    std::array<Color32, 64> px{};
    for (int row = 0; row < 8; ++row)
      for (int x = 0; x < 8; ++x)
        px[static_cast<std::size_t>((7 - row) * 8 + x)] =
            rows[row][x] == '#' ? Color32(255, 0, 0, 255) : Color32(255, 255, 255, 255);
    return px;
  }();
  return image;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear) : linear_(linear) {
  Allocate(width, height, format, mipChain);
}

Texture2D::Texture2D(const Texture2D& other)
    : Texture(other),
      pixels_(other.pixels_),
      mips_(other.mips_),
      format_(other.format_),
      mipChain_(other.mipChain_),
      linear_(other.linear_),
      readable_(other.readable_),
      loadFailed_(other.loadFailed_) {}

// Both checks come before any member changes, so a rejected size or format leaves an existing
// texture as it was. On success the old contents and mips are gone, while the readable flag stays.
void Texture2D::Allocate(int width, int height, TextureFormat format, bool mipChain) {
  // The area is computed in long long so that the product of two int sides cannot overflow before
  // it is compared.
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
      static_cast<long long>(width) * height > kMaxPixels)
    throw ArgumentException("Texture2D: size " + Size(width, height) + " is out of range (1 to " +
                            std::to_string(kMaxSize) + " a side)");
  if (!KnownFormat(format))
    throw ArgumentException("Texture2D: unsupported texture format " + std::to_string(static_cast<int>(format)));
  width_ = width;
  height_ = height;
  format_ = format;
  mipChain_ = mipChain;
  // Store reads format_, so the format has to be set first. RGBA32 starts as transparent black,
  // RGB24 and R8 as opaque black.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Store(Color32(0, 0, 0, 0)));
  mips_.clear();
  Touch();
}

// Counts halvings of the longer side down to 1, level 0 included: 256 x 64 gives 9 levels, and a
// longer side of 100 gives 7 (100, 50, 25, 12, 6, 3, 1).
int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  return std::bit_width(static_cast<unsigned>(width_ > height_ ? width_ : height_));
}

// Applied on writing, so reads return what the format would have kept: alpha 255 for RGB24, and
// just red with alpha 255 for R8.
Color32 Texture2D::Store(Color32 c) const {
  switch (format_) {
    case TextureFormat::RGB24: c.a = 255; break;
    case TextureFormat::R8: c = Color32(c.r, 0, 0, 255); break;
    default: break;
  }
  return c;
}

// The flag blocks access but does not free the pixels. LoadImage skips this check and sets the
// flag anew, so it can make a texture readable again.
void Texture2D::CheckReadable() const {
  if (!readable_)
    throw InvalidOperationException("Texture '" + name() +
                                    "' is not readable, the texture memory can not be accessed from scripts.");
}

// No range check here: callers wrap the coordinates or validate their block first.
std::size_t Texture2D::Index(int x, int y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

Color Texture2D::GetPixel(int x, int y) const {
  CheckReadable();
  return pixels_[Index(WrapIndex(x, width_, wrapModeU()), WrapIndex(y, height_, wrapModeV()))];
}

// Texel centres lie at half steps, hence the 0.5. With width 4, u 0.5 gives fx 1.5, an even mix of
// columns 1 and 2; u 0 gives -0.5, a mix of columns -1 and 0, where the wrap mode decides what -1
// means.
Color Texture2D::GetPixelBilinear(float u, float v) const {
  CheckReadable();
  const double fx = static_cast<double>(u) * width_ - 0.5;
  const double fy = static_cast<double>(v) * height_ - 0.5;
  const double x0 = std::floor(fx), y0 = std::floor(fy);
  // For an infinite coordinate the subtraction would give NaN, so the weight falls back to 0.
  const float tx = std::isfinite(fx) ? static_cast<float>(fx - x0) : 0.0f;
  const float ty = std::isfinite(fy) ? static_cast<float>(fy - y0) : 0.0f;
  // Huge coordinates are saturated to the int range and held in long long, so that ix + 1 cannot
  // overflow at the upper end.
  const long long ix = SaturatingCast<int>(x0), iy = SaturatingCast<int>(y0);
  auto at = [&](long long x, long long y) -> Color {
    return pixels_[Index(WrapIndex(x, width_, wrapModeU()), WrapIndex(y, height_, wrapModeV()))];
  };
  const Color bottom = Color::LerpUnclamped(at(ix, iy), at(ix + 1, iy), tx);
  const Color top = Color::LerpUnclamped(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

// Coordinates outside the texture wrap like those of GetPixel, so such a write lands on an
// existing texel instead of being dropped.
void Texture2D::SetPixel(int x, int y, const Color& color) {
  CheckReadable();
  pixels_[Index(WrapIndex(x, width_, wrapModeU()), WrapIndex(y, height_, wrapModeV()))] = Store(Color32(color));
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  CheckReadable();
  // Comparing with width_ - x avoids the overflow that x + blockWidth could cause, as x is already
  // known not to be negative. A block of zero size inside the bounds passes and gives an empty
  // result.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > width_ - x || blockHeight > height_ - y)
    throw ArgumentException("Texture2D.GetPixels: the block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                            Size(blockWidth, blockHeight) + ") is outside the " + Size(width_, height_) + " texture");
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
  for (int row = 0; row < blockHeight; ++row)
    for (int col = 0; col < blockWidth; ++col) out.push_back(pixels_[Index(x + col, y + row)]);
  return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
  CheckReadable();
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > width_ - x || blockHeight > height_ - y)
    throw ArgumentException("Texture2D.SetPixels: the block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                            Size(blockWidth, blockHeight) + ") is outside the " + Size(width_, height_) + " texture");
  const std::size_t need = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
  // Surplus colours are ignored. Too few are rejected before the first write, so a failed call
  // changes no pixels.
  if (colors.size() < need)
    throw ArgumentException("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                            std::to_string(need) + " pixels");
  std::size_t i = 0;
  for (int row = 0; row < blockHeight; ++row)
    for (int col = 0; col < blockWidth; ++col) pixels_[Index(x + col, y + row)] = Store(Color32(colors[i++]));
}

// Fills mips_ with level 1 onwards, each computed from the one before; level 0 stays in pixels_.
void Texture2D::BuildMips() const {
  mips_.clear();
  const int levels = mipmapCount();
  const std::vector<Color32>* source = &pixels_;
  int sw = width_, sh = height_;
  for (int level = 1; level < levels; ++level) {
    const int w = std::max(1, sw / 2), h = std::max(1, sh / 2);
    std::vector<Color32> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Each pixel averages the 2 x 2 block above it (the block shrinks at a side of 1).
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // An odd last column is left out: a width of 5 becomes 2, and the second pixel reads
        // columns 2 and 3. At a width of 1 both indices are 0, so that column counts twice.
        const int x0 = std::min(2 * x, sw - 1), x1 = std::min(2 * x + 1, sw - 1);
        const int y0 = std::min(2 * y, sh - 1), y1 = std::min(2 * y + 1, sh - 1);
        auto at = [&](int px, int py) { return (*source)[static_cast<std::size_t>(py) * sw + px]; };
        const Color32 q[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
        auto avg = [&](std::uint8_t Color32::*c) {
          // Adding 2 rounds to the nearest value: a sum of 6 gives 2. The sum is an int, so four
          // bytes of 255 do not overflow.
          return static_cast<std::uint8_t>((q[0].*c + q[1].*c + q[2].*c + q[3].*c + 2) / 4);
        };
        out[static_cast<std::size_t>(y) * w + x] =
            Color32(avg(&Color32::r), avg(&Color32::g), avg(&Color32::b), avg(&Color32::a));
      }
    mips_.push_back(std::move(out));
    // Taken again after every push, because growing mips_ may move its elements and leave the old
    // pointer dangling.
    source = &mips_.back();
    sw = w;
    sh = h;
  }
}

// Levels nobody has asked for stay unbuilt; GetPixels(int) builds them from the current pixels
// when needed.
void Texture2D::UpdateMips() {
  if (!mips_.empty()) BuildMips();
}

std::vector<Color> Texture2D::GetPixels(int miplevel) const {
  CheckReadable();
  if (miplevel < 0 || miplevel >= mipmapCount())
    throw ArgumentException("Texture2D.GetPixels: mip level " + std::to_string(miplevel) + " of a texture with " +
                            std::to_string(mipmapCount()) + " levels");
  if (miplevel == 0) return GetPixels();
  // Levels that exist are returned as they are, so edits made since then show up only after a mip
  // update.
  if (mips_.empty()) BuildMips();
  const auto& level = mips_[static_cast<std::size_t>(miplevel - 1)];
  return std::vector<Color>(level.begin(), level.end());
}

std::vector<Color32> Texture2D::GetPixels32() const {
  CheckReadable();
  return pixels_;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  CheckReadable();
  if (colors.size() < pixels_.size())
    throw ArgumentException("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                            std::to_string(pixels_.size()) + " pixels");
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = Store(colors[i]);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  // The device rebuilds its own mip chain on upload.
  if (updateMipmaps) UpdateMips();
  // This follows the mip update for order's sake only: BuildMips does not test the flag.
  if (makeNoLongerReadable) readable_ = false;
  Touch();
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipChain_); }

// A bad size or format throws instead of returning false. The pixels are cleared, not scaled.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool hasMipMap) {
  Allocate(width, height, format, hasMipMap);
  return true;
}

// Replaces size, format and pixels with those of the image, whatever the texture was before. Data
// that cannot be decoded gives the 8 x 8 placeholder and false, not an exception. Both paths keep
// the mip chain setting and set the readable flag from the argument.
bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
  // These are the limits Allocate enforces on the decoded size.
  auto image = ImageCodec::Decode(data, kMaxSize, kMaxPixels);
  if (!image) {
    Allocate(8, 8, TextureFormat::RGB24, mipChain_);
    const auto& placeholder = FailedLoadImage();
    // Store can be skipped here, since the placeholder is fully opaque and RGB24 keeps the other
    // channels.
    pixels_.assign(placeholder.begin(), placeholder.end());
    loadFailed_ = true;
    readable_ = !markNonReadable;
    return false;
  }
  Allocate(image->width, image->height, image->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, mipChain_);
  const std::size_t w = static_cast<std::size_t>(image->width);
  for (int y = 0; y < image->height; ++y) {
    // Flips the rows: in an image 4 high, y 0 reads decoded row 3.
    const std::uint8_t* src = image->rgba.data() + static_cast<std::size_t>(image->height - 1 - y) * w * 4;
    for (std::size_t x = 0; x < w; ++x)
      pixels_[Index(static_cast<int>(x), y)] = Store(Color32(src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]));
  }
  loadFailed_ = false;
  readable_ = !markNonReadable;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  CheckReadable();
  // ARGB32 is written as four channels in the order red, green, blue, alpha, like RGBA32, because
  // both are held as Color32. R8 writes its red value alone.
  const int channels = format_ == TextureFormat::RGB24 ? 3 : (format_ == TextureFormat::R8 ? 1 : 4);
  const std::size_t w = static_cast<std::size_t>(width_);
  std::vector<std::uint8_t> rows(w * static_cast<std::size_t>(height_) * static_cast<std::size_t>(channels));
  std::size_t o = 0;
  for (int y = height_ - 1; y >= 0; --y)  // PNG rows run from the top
    for (std::size_t x = 0; x < w; ++x) {
      const Color32& p = pixels_[static_cast<std::size_t>(y) * w + x];
      rows[o++] = p.r;
      if (channels >= 3) {
        rows[o++] = p.g;
        rows[o++] = p.b;
      }
      if (channels == 4) rows[o++] = p.a;
    }
  auto png = ImageCodec::EncodePng(width_, height_, channels, rows);
  if (png.empty()) throw InvalidOperationException("Texture2D.EncodeToPNG: the PNG encoder failed");
  return png;
}

// Copies a rectangle of the active render target to (destX, destY). Problems with the target or
// the rectangle are logged, not thrown. The texture is not marked as changed, so Apply is still
// needed afterwards.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps) {
  CheckReadable();
  const RenderTexture::Readback& rb = RenderTexture::readback();
  RenderTexture* target = RenderTexture::active().get();
  int tw = 0, th = 0;
  // The target may be null; the readback is asked for a size all the same, and its answer decides.
  if (!rb.size(target, tw, th) || tw <= 0 || th <= 0) {
    Debug::LogError("ReadPixels: there is no render target to read from");
    return;
  }
  // Flooring before the cast takes -0.5 to -1, where a plain cast would give 0. The long long type
  // keeps the sums and negations below from overflowing.
  const long long sx = SaturatingCast<int>(std::floor(static_cast<double>(source.x)));
  const long long sy = SaturatingCast<int>(std::floor(static_cast<double>(source.y)));
  const long long sw = SaturatingCast<int>(std::floor(static_cast<double>(source.width)));
  const long long sh = SaturatingCast<int>(std::floor(static_cast<double>(source.height)));
  // Columns and rows of the request that lie inside both the source and this texture.
  long long x0 = 0, y0 = 0, x1 = sw, y1 = sh;
  // These bounds are relative to the request. With sx -2, a width of 10 and destX 0 in large
  // enough surfaces, columns 2 to 9 remain: they are read from source column 0 on and written from
  // texture column 2 on.
  x0 = std::max({x0, -sx, -static_cast<long long>(destX)});
  y0 = std::max({y0, -sy, -static_cast<long long>(destY)});
  x1 = std::min({x1, tw - sx, width_ - static_cast<long long>(destX)});
  y1 = std::min({y1, th - sy, height_ - static_cast<long long>(destY)});
  // A clipped request is reported, yet the part that overlaps is still copied. An empty request is
  // reported too and then ends at the next test.
  if (sw <= 0 || sh <= 0 || x0 != 0 || y0 != 0 || x1 != sw || y1 != sh)
    Debug::LogError("Trying to read pixels out of bounds: (" + std::to_string(sx) + ", " + std::to_string(sy) + ", " +
                    Size(static_cast<int>(sw), static_cast<int>(sh)) + ") from a " + Size(tw, th) +
                    " target into a " + Size(width_, height_) + " texture at (" + std::to_string(destX) + ", " +
                    std::to_string(destY) + ")");
  if (x1 <= x0 || y1 <= y0) return;
  const int cw = static_cast<int>(x1 - x0), ch = static_cast<int>(y1 - y0);
  std::vector<Color32> block(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  rb.read(target, static_cast<int>(sx + x0), static_cast<int>(sy + y0), cw, ch, block.data());
  for (int row = 0; row < ch; ++row)
    for (int col = 0; col < cw; ++col)
      pixels_[Index(static_cast<int>(destX + x0 + col), static_cast<int>(destY + y0 + row))] =
          Store(block[static_cast<std::size_t>(row) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(col)]);
  if (recalculateMipMaps) UpdateMips();
}

}  // namespace engine
