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

#include <zlib.h>

namespace engine::ImageCodec {

namespace {
bool IsPng(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}
bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
  Put32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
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
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  if (rows.size() < stride * static_cast<std::size_t>(height)) return out;
  // Every row with the Up filter and zlib's fastest level: a 540 x 960 frame encodes in a
  // few milliseconds, well inside a frame, at little cost in size for rendered pictures.
  std::vector<std::uint8_t> filtered((stride + 1) * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::uint8_t* dst = filtered.data() + y * (stride + 1);
    const std::uint8_t* row = rows.data() + y * stride;
    dst[0] = 2;  // Up
    if (y == 0) {
      std::memcpy(dst + 1, row, stride);
    } else {
      const std::uint8_t* above = row - stride;
      for (std::size_t x = 0; x < stride; ++x) dst[1 + x] = static_cast<std::uint8_t>(row[x] - above[x]);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), Z_BEST_SPEED) !=
      Z_OK)
    return out;
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  out.assign(kSignature, kSignature + 8);
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  const std::uint8_t colourType = channels == 1 ? 0 : (channels == 3 ? 2 : 6);
  header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", header.data(), header.size());
  Chunk(out, "IDAT", packed.data(), packedSize);
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace engine::ImageCodec
