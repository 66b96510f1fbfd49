/*
 * Holds a renderer's sprite, tint and flips and exposes them as reflected properties. Each setter
 * stores its value and then calls Touch, even when the value is unchanged.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  // With no world to be found, no default material is assigned here.
  if (World* world = World::Find(nullptr))
    set_sharedMaterial(world->GetSystem<RendererRegistry>().DefaultMaterial("Sprites/Default"));
}

void SpriteRenderer::set_sprite(const Ref<Sprite>& sprite) {
  sprite_ = sprite;
  Touch();
}

void SpriteRenderer::set_color(const Color& color) {
  color_ = color;
  Touch();
}

void SpriteRenderer::set_flipX(bool flip) {
  flipX_ = flip;
  Touch();
}

void SpriteRenderer::set_flipY(bool flip) {
  flipY_ = flip;
  Touch();
}

bool SpriteRenderer::LocalBounds(Bounds& out) const {
  // Without a sprite there is no extent, and out is left as it was. Flips need no handling, as
  // they mirror the picture and not the quad.
  Sprite* s = sprite_.get();
  if (!s) return false;
  out = s->bounds();
  return true;
}

ENGINE_TYPE(SpriteRenderer) {
  t.Base<Renderer>()
      .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::set_color)
      .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::set_flipX)
      .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::set_flipY);
}

}  // namespace engine
