#pragma once
// PNG and JPEG decoding through stb and PNG encoding through zlib; private to the render module.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::ImageCodec {

struct Image {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes a pixel
};

// None for bytes that are no PNG or JPEG, are damaged, or whose image is larger than
// maxSide on a side or maxPixels in all.
std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int maxSide, long long maxPixels);

// channels 1, 3 or 4; rows top first. Empty on failure.
std::vector<std::uint8_t> EncodePng(int width, int height, int channels, std::span<const std::uint8_t> rows);

}  // namespace engine::ImageCodec
