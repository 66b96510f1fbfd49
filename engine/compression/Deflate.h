#pragma once
// Raw deflate (RFC 1951: no zlib or gzip wrapper), as the library's compact text form uses.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::Deflate {

// Inflating text from outside is bounded: a small stream can expand a thousandfold.
inline constexpr std::size_t DefaultMaxOutputBytes = std::size_t{64} << 20;

// Level 6, window bits -15; the stream is finished.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

// Inflates up to the end of the stream; bytes after the end are ignored. A corrupt stream,
// one that stops before its end, or one whose output exceeds maxOutputBytes throws
// InvalidDataException.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data,
                                     std::size_t maxOutputBytes = DefaultMaxOutputBytes);

}  // namespace engine::Deflate
