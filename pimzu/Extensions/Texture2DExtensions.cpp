/*
 * Wraps a whole texture in a sprite sized from the texture itself.
 */
#include "pimzu/Extensions/Texture2DExtensions.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Texture2DExtensions {

engine::Ref<engine::Sprite> ToSprite(const engine::Ref<engine::Texture2D>& tex) {
  // At 100 pixels a unit, a 200 × 50 texture spans 2 × 0.5 units.
  engine::Texture2D& t = *tex;
  return engine::Sprite::Create(
      tex, engine::Rect(0.0f, 0.0f, static_cast<float>(t.width()), static_cast<float>(t.height())),
      engine::Vector2(0.0f, 0.0f), 100.0f);
}

}  // namespace Texture2DExtensions
