#pragma once
// A 2D texture: RGBA8 pixels on the CPU, row 0 the bottom row. Pixel writes show on the
// device after Apply(); LoadImage and EncodeToPNG convert to and from PNG (top row first).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// The engine's format numbers; the CPU copy is RGBA8 whatever the format, with the channels
// a format lacks fixed on every write (alpha 1 for RGB24; green, blue 0 and alpha 1 for R8).
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5, R8 = 63 };

template <>
struct EnumNames<TextureFormat> {
  static constexpr bool defined = true;
  static constexpr std::pair<TextureFormat, const char*> names[] = {{TextureFormat::RGB24, "RGB24"},
                                                                    {TextureFormat::RGBA32, "RGBA32"},
                                                                    {TextureFormat::ARGB32, "ARGB32"},
                                                                    {TextureFormat::R8, "R8"}};
};

class Texture2D : public Texture {
 public:
  static constexpr int kMaxSize = 16384;
  static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

  // Width and height from 1 to kMaxSize (and at most kMaxPixels in all); pixels start
  // transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
            bool linear = false);
  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D&) = delete;

  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  int mipmapCount() const;
  bool linear() const { return linear_; }
  bool isReadable() const { return readable_; }
  // The last LoadImage was given bytes that are no image; the texture holds the placeholder.
  bool loadFailed() const { return loadFailed_; }

  // Coordinates outside the texture follow the wrap modes. All pixel access throws
  // InvalidOperationException once the texture is no longer readable.
  Color GetPixel(int x, int y) const;
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, const Color& color);
  // Whole texture or a block inside it, bottom row first, each row from the left.
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(std::span<const Color> colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  // One level of the mip chain (0 is the texture itself, each next one half the size,
  // rounded down, at least 1), box-filtered from level 0. The smaller levels are made on
  // first request and remade by Apply(true) and ReadPixels(..., true); a level the texture
  // does not have throws ArgumentException.
  std::vector<Color> GetPixels(int miplevel) const;
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> colors);

  // Hands the pixels to the device.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // A new size (and format); the pixels start transparent black again.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool hasMipMap);

  // PNG or JPEG bytes. The texture takes the image's size, RGBA32 when the image has alpha
  // and RGB24 otherwise. On bytes that are no image it becomes the 8 x 8 red "?" on white
  // (RGB24), sets loadFailed and returns false.
  bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);
  // PNG of the pixels: RGB for RGB24, grey for R8, RGBA otherwise.
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Copies a rectangle of RenderTexture::active (the screen when none; bottom-left origin)
  // to (destX, destY). Parts outside the source or this texture are skipped with an error.
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

  // For devices and engine code: the pixels without the readability check.
  const std::vector<Color32>& pixelData() const { return pixels_; }
  // The failed-load image, bottom row first.
  static const std::array<Color32, 64>& FailedLoadImage();

 private:
  void CheckReadable() const;
  // Rebuilds the smaller levels when they have been made.
  void UpdateMips();
  void BuildMips() const;
  void Allocate(int width, int height, TextureFormat format, bool mipChain);
  Color32 Store(Color32 c) const;
  std::size_t Index(int x, int y) const;

  std::vector<Color32> pixels_;
  // Levels 1 and down, empty until asked for.
  mutable std::vector<std::vector<Color32>> mips_;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = true;
  bool linear_ = false;
  bool readable_ = true;
  bool loadFailed_ = false;
};

}  // namespace engine
