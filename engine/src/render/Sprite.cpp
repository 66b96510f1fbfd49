/*
 * Describes a rectangle of a texture with a pivot, a scale in pixels per unit and a border. The
 * constructor rejects bad values with exceptions, so the size calculations later on can divide by
 * the scale without a check. Create ignores its extrude and mesh type arguments.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <string>

#include "engine/base/Exception.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"

namespace engine {

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                           float pixelsPerUnit, unsigned /*extrude*/, SpriteMeshType /*meshType*/,
                           const Vector4& border) {
  return NewAsset<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

Sprite::Sprite(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
               const Vector4& border)
    : texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
  Texture2D* t = texture.get();
  if (!t) throw ArgumentNullException("Sprite.Create: texture is missing");
  auto finite = [](float v) { return std::isfinite(v); };
  // Finiteness is tested first because a NaN would slip through the range comparisons, which are
  // all false for it.
  if (!finite(rect.x) || !finite(rect.y) || !finite(rect.width) || !finite(rect.height) || rect.x < 0 ||
      rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > static_cast<float>(t->width()) ||
      rect.yMax() > static_cast<float>(t->height()))
    throw ArgumentException("Sprite.Create: the rectangle " + rect.ToString() + " is not inside the " +
                            std::to_string(t->width()) + " x " + std::to_string(t->height()) + " texture");
  if (!(pixelsPerUnit > 0) || !finite(pixelsPerUnit))
    throw ArgumentException("Sprite.Create: pixelsPerUnit must be positive, got " + std::to_string(pixelsPerUnit));
  if (!finite(pivot.x) || !finite(pivot.y)) throw ArgumentException("Sprite.Create: the pivot is not finite");
  // The negated form also catches NaN, and an infinite side fails the sum test. Opposite sides are
  // x with z and y with w, and together they may fill the rectangle but not exceed it.
  if (!(border.x >= 0) || !(border.y >= 0) || !(border.z >= 0) || !(border.w >= 0) ||
      border.x + border.z > rect.width || border.y + border.w > rect.height)
    throw ArgumentException("Sprite.Create: the border " + border.ToString() + " does not fit the rectangle");
  name_ = t->name();
}

Sprite::~Sprite() = default;

// The box is relative to the pivot and flat in z. A 100 x 50 rectangle at 100 pixels per unit with
// pivot (0, 0) has size (1, 0.5) and centre (0.5, 0.25); pivot (0.5, 0.5) puts the centre at the
// origin.
Bounds Sprite::bounds() const {
  const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
  const Vector3 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
  return Bounds(center, size);
}

// Makes the sprite the owner of its texture. The rectangle is not checked again, so it has to fit
// the adopted texture too.
void Sprite::AdoptTexture(std::unique_ptr<Texture2D> texture) {
  ownedTexture_ = std::move(texture);
  texture_ = Ref<Texture2D>(ownedTexture_.get());
}

}  // namespace engine
