// Decompression of outside text: any input ends in a result or a documented exception, within
// the output limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Exception.h"
#include "engine/compression/Deflate.h"
#include "engine/text/Utf16.h"
#include "pimzu/Extensions/StringExtensions.h"

namespace {
constexpr std::size_t Limit = std::size_t{1} << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string out = StringExtensions::DeCompression(text, Limit);
    if (out.size() > Limit * 3) __builtin_trap();  // U+FFFD may triple the bytes, no more
  } catch (const engine::FormatException&) {
  } catch (const engine::InvalidDataException&) {
  }
  try {
    if (engine::Deflate::Decompress({data, size}, Limit).size() > Limit) __builtin_trap();
  } catch (const engine::InvalidDataException&) {
  }
  // The round trip gives back any text (as UTF-8 reads it).
  const std::string expected =
      engine::Utf16::IsValidUtf8(text) ? text : engine::Utf16::FromUtf16(engine::Utf16::ToUtf16(text));
  if (StringExtensions::DeCompression(StringExtensions::Compression(text)) != expected) __builtin_trap();
  return 0;
}
