/*
 * Holds the sampling settings shared by textures and maps texel indices outside an axis back into
 * it.
 */
#include "engine/render/Texture.h"

#include "engine/base/Exception.h"

namespace engine {

// The base object is built afresh instead of being copied; the name is carried over by hand.
Texture::Texture(const Texture& other)
    : Object(),
      width_(other.width_),
      height_(other.height_),
      wrapModeU_(other.wrapModeU_),
      wrapModeV_(other.wrapModeV_),
      filterMode_(other.filterMode_),
      anisoLevel_(other.anisoLevel_) {
  name_ = other.name_;
}

void Texture::set_wrapMode(TextureWrapMode mode) {
  wrapModeU_ = wrapModeV_ = mode;
  Touch();
}
void Texture::set_wrapModeU(TextureWrapMode mode) {
  wrapModeU_ = mode;
  Touch();
}
void Texture::set_wrapModeV(TextureWrapMode mode) {
  wrapModeV_ = mode;
  Touch();
}
void Texture::set_filterMode(FilterMode mode) {
  filterMode_ = mode;
  Touch();
}
void Texture::set_anisoLevel(int level) {
  anisoLevel_ = level < 0 ? 0 : (level > 16 ? 16 : level);
  Touch();
}

// For any i the result lies in 0 to n - 1. On an axis of 4, Mirror takes 4 to 3 and -1 to 0,
// MirrorOnce takes -1 to 0 and -5 to 3, and Repeat takes -1 to 3.
int Texture::WrapIndex(long long i, int n, TextureWrapMode mode) {
  if (n <= 0) throw ArgumentOutOfRangeException("texture axis of no texels");
  const long long len = n;
  switch (mode) {
    case TextureWrapMode::Clamp:
      return static_cast<int>(i < 0 ? 0 : (i >= len ? len - 1 : i));
    case TextureWrapMode::Mirror: {
      long long m = i % (2 * len);
      // The remainder keeps the sign of i, so negative values are shifted up by one period.
      if (m < 0) m += 2 * len;
      return static_cast<int>(m < len ? m : 2 * len - 1 - m);
    }
    case TextureWrapMode::MirrorOnce: {
      long long m = i < 0 ? -i - 1 : i;
      return static_cast<int>(m >= len ? len - 1 : m);
    }
    case TextureWrapMode::Repeat:
    default: {
      long long m = i % len;
      return static_cast<int>(m < 0 ? m + len : m);
    }
  }
}

}  // namespace engine
