#pragma once
// Telling a usable texture from a missing one or the engine's failed-load placeholder, and
// comparing byte arrays.
#include <cstdint>
#include <span>

#include "engine/base/Ref.h"

namespace engine {
class Texture;
}

namespace TextureExtensions {

// True when there is no texture (none or destroyed), or when it is a 2D texture holding
// exactly the image the engine's decoder leaves for bytes that are no image (8 × 8, a red
// question mark on white, opaque). Pixels are compared, not PNG bytes, so the answer does
// not depend on the encoder. A texture of another kind is not bogus.
bool isBogus(const engine::Ref<engine::Texture>& tex);

// Same length and the same bytes in order; two empty arrays are equal.
bool Equivalent(std::span<const std::uint8_t> bytes1, std::span<const std::uint8_t> bytes2);

}  // namespace TextureExtensions
