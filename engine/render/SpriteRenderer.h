#pragma once
// Draws a sprite tinted by color, with the world's default sprite material unless another
// is assigned.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  Ref<Sprite> sprite() const { return sprite_; }
  void set_sprite(const Ref<Sprite>& sprite);
  Color color() const { return color_; }
  void set_color(const Color& color);
  bool flipX() const { return flipX_; }
  void set_flipX(bool flip);
  bool flipY() const { return flipY_; }
  void set_flipY(bool flip);

 protected:
  bool LocalBounds(Bounds& out) const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
