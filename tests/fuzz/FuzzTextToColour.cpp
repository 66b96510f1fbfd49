// Text to colour: any text gives a colour with channels in [0, 1].
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "pimzu/Extensions/StringExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Color c = StringExtensions::ToColor(text);
  for (const float channel : {c.r, c.g, c.b, c.a})
    if (!(channel >= 0.0f && channel <= 1.0f)) __builtin_trap();
  return 0;
}
