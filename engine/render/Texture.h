#pragma once
// Base of every texture kind. Textures are CPU-side data; a render device uploads them
// when version() has moved since its last upload.
#include <cstdint>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

template <>
struct EnumNames<TextureWrapMode> {
  static constexpr bool defined = true;
  static constexpr std::pair<TextureWrapMode, const char*> names[] = {{TextureWrapMode::Repeat, "Repeat"},
                                                                      {TextureWrapMode::Clamp, "Clamp"},
                                                                      {TextureWrapMode::Mirror, "Mirror"},
                                                                      {TextureWrapMode::MirrorOnce, "MirrorOnce"}};
};
template <>
struct EnumNames<FilterMode> {
  static constexpr bool defined = true;
  static constexpr std::pair<FilterMode, const char*> names[] = {
      {FilterMode::Point, "Point"}, {FilterMode::Bilinear, "Bilinear"}, {FilterMode::Trilinear, "Trilinear"}};
};

class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }

  TextureWrapMode wrapMode() const { return wrapModeU_; }
  void set_wrapMode(TextureWrapMode mode);
  TextureWrapMode wrapModeU() const { return wrapModeU_; }
  void set_wrapModeU(TextureWrapMode mode);
  TextureWrapMode wrapModeV() const { return wrapModeV_; }
  void set_wrapModeV(TextureWrapMode mode);
  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode);
  int anisoLevel() const { return anisoLevel_; }
  void set_anisoLevel(int level);

  // Moves on every change a device must upload again (pixels applied, size, sampling).
  std::uint64_t version() const { return version_; }

  // The texel index for coordinate i on an axis of n texels under a wrap mode (n > 0).
  static int WrapIndex(long long i, int n, TextureWrapMode mode);

 protected:
  Texture() = default;
  Texture(const Texture& other);
  void Touch() { ++version_; }

  int width_ = 0;
  int height_ = 0;

 private:
  TextureWrapMode wrapModeU_ = TextureWrapMode::Repeat;
  TextureWrapMode wrapModeV_ = TextureWrapMode::Repeat;
  FilterMode filterMode_ = FilterMode::Bilinear;
  int anisoLevel_ = 1;
  std::uint64_t version_ = 1;
};

}  // namespace engine
