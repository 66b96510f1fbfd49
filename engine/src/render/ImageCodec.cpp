#include "engine/src/render/ImageCodec.h"

#include <climits>
#include <cstring>

// Our own static copies of the implementations: only the decoders we accept, no stdio,
// and no symbol that could clash with another copy of the library.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine::ImageCodec {

namespace {
bool IsPng(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}
bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int maxSide, long long maxPixels) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  if (!IsPng(bytes) && !IsJpeg(bytes)) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  // The header first, so that a small file cannot make us allocate a huge image.
  if (!stbi_info_from_memory(data, length, &w, &h, &comp)) return std::nullopt;
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || static_cast<long long>(w) * h > maxPixels)
    return std::nullopt;
  int dw = 0, dh = 0, dcomp = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &dw, &dh, &dcomp, 4);
  if (!pixels) return std::nullopt;
  Image image;
  if (dw != w || dh != h) {
    stbi_image_free(pixels);
    return std::nullopt;
  }
  image.width = dw;
  image.height = dh;
  image.hasAlpha = dcomp == 2 || dcomp == 4;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(dw) * dh * 4);
  stbi_image_free(pixels);
  return image;
}

std::vector<std::uint8_t> EncodePng(int width, int height, int channels, std::span<const std::uint8_t> rows) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4)) return out;
  if (rows.size() < static_cast<std::size_t>(width) * height * channels) return out;
  if (!stbi_write_png_to_func(&Append, &out, width, height, channels, rows.data(), width * channels)) out.clear();
  return out;
}

}  // namespace engine::ImageCodec
