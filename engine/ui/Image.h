#pragma once
// A sprite (or white) over the rectangle: simple, nine-sliced, tiled or filled.
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  enum class OriginHorizontal : int { Left = 0, Right = 1 };
  enum class OriginVertical : int { Bottom = 0, Top = 1 };
  enum class Origin90 : int { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 : int { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Ref<Sprite> sprite() const { return sprite_; }
  void set_sprite(const Ref<Sprite>& value);
  // Shown in place of sprite while set (the selectables' sprite swap uses it).
  Ref<Sprite> overrideSprite() const { return overrideSprite_.AsObject() ? overrideSprite_ : sprite_; }
  // The sprite's texture, else the assigned material's, else none (white).
  Ref<Texture> mainTexture() const override;
  void set_overrideSprite(const Ref<Sprite>& value);
  Ref<Sprite> activeSprite() const { return overrideSprite(); }

  Type type() const { return type_; }
  void set_type(Type v);
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool v);
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool v);
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod v);
  // Clamped to [0, 1] on set.
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v);
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool v);
  // One of the Origin enumerations of the fill method, as its number.
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int v);
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void set_pixelsPerUnitMultiplier(float v);

  static void Reflect(TypeBuilder<Image>& t);

 protected:
  // Simple: the sprite over the rectangle (fitted to its aspect with preserveAspect).
  // Sliced: the sprite's borders keep their size (scaled down together in a rectangle too
  // small for them), the centre stretches (left out without fillCenter). Tiled: the sprite
  // repeats at its own size (a bordered sprite is sliced with its centre repeated). Filled:
  // horizontal and vertical cuts, radial sweeps over 90, 180 or 360 degrees from fillOrigin.
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Rect DrawingRect() const;
  // The sprite's rectangle in its texture, normalised; the whole texture without a sprite.
  Rect OuterUV() const;
  // Sprite texels per rectangle unit.
  float MultipliedPixelsPerUnit() const;
  void PopulateSliced(VertexHelper& vh, bool tileCenter);
  void PopulateTiled(VertexHelper& vh);
  // Tiles of tileW x tileH over area, each showing uv (cut short at the far edges).
  void PopulateTiles(VertexHelper& vh, const Rect& area, const Rect& uv, float tileW, float tileH, const Color32& c);
  void PopulateFilled(VertexHelper& vh);

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
