#pragma once
// A rectangle of a 2D texture with a pivot and a scale, as the UI and sprite renderers draw
// it. Sprites are never packed: textureRect is rect.
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

class Sprite : public Object {
 public:
  // A new sprite owned by the current world. rect is in texels inside the texture, pivot is
  // normalised to rect (0, 0 the lower-left corner), border is left, bottom, right, top in
  // texels. Throws ArgumentException on a missing texture, a rect outside it, a
  // pixelsPerUnit that is not positive or borders wider than the rect.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                            float pixelsPerUnit = 100.0f, unsigned extrude = 0,
                            SpriteMeshType meshType = SpriteMeshType::Tight, const Vector4& border = {});

  Sprite(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
         const Vector4& border = {});
  ~Sprite() override;

  Ref<Texture2D> texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  Vector2 textureRectOffset() const { return {}; }
  // Normalised to rect.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector4 border() const { return border_; }
  bool packed() const { return false; }
  // In world units around the pivot.
  Bounds bounds() const;

  // A sprite loaded from a file keeps the texture it was made from.
  void AdoptTexture(std::unique_ptr<Texture2D> texture);

 private:
  Ref<Texture2D> texture_;
  std::unique_ptr<Texture2D> ownedTexture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
};

}  // namespace engine
