#pragma once
// Sprites over whole textures.
#include "engine/base/Ref.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace Texture2DExtensions {

// A new sprite over the whole texture: rect (0, 0, width, height), pivot at the lower-left
// corner, 100 pixels a unit. Throws NullReferenceException when the texture is missing.
engine::Ref<engine::Sprite> ToSprite(const engine::Ref<engine::Texture2D>& tex);

}  // namespace Texture2DExtensions
