#include "engine/ui/Image.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <>
struct EnumNames<Image::Type> {
  static constexpr bool defined = true;
  static constexpr std::pair<Image::Type, const char*> names[] = {{Image::Type::Simple, "Simple"},
                                                                  {Image::Type::Sliced, "Sliced"},
                                                                  {Image::Type::Tiled, "Tiled"},
                                                                  {Image::Type::Filled, "Filled"}};
};
template <>
struct EnumNames<Image::FillMethod> {
  static constexpr bool defined = true;
  static constexpr std::pair<Image::FillMethod, const char*> names[] = {
      {Image::FillMethod::Horizontal, "Horizontal"}, {Image::FillMethod::Vertical, "Vertical"},
      {Image::FillMethod::Radial90, "Radial90"},     {Image::FillMethod::Radial180, "Radial180"},
      {Image::FillMethod::Radial360, "Radial360"}};
};

Ref<Texture> Image::mainTexture() const {
  if (Sprite* s = activeSprite().get()) return s->texture();
  if (Material* m = material_.get()) return m->mainTexture();
  return {};
}

void Image::set_sprite(const Ref<Sprite>& value) {
  sprite_ = value;
  SetAllDirty();
}
void Image::set_overrideSprite(const Ref<Sprite>& value) {
  overrideSprite_ = value;
  SetAllDirty();
}
void Image::set_type(Type v) {
  type_ = v;
  SetVerticesDirty();
}
void Image::set_preserveAspect(bool v) {
  preserveAspect_ = v;
  SetVerticesDirty();
}
void Image::set_fillCenter(bool v) {
  fillCenter_ = v;
  SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod v) {
  if (fillMethod_ != v) fillOrigin_ = 0;
  fillMethod_ = v;
  SetVerticesDirty();
}
void Image::set_fillAmount(float v) {
  // NaN reads as empty, not as a fill that compares false everywhere.
  fillAmount_ = v != v ? 0.0f : Mathf::Clamp01(v);
  SetVerticesDirty();
}
void Image::set_fillClockwise(bool v) {
  fillClockwise_ = v;
  SetVerticesDirty();
}
void Image::set_fillOrigin(int v) {
  fillOrigin_ = v;
  SetVerticesDirty();
}
void Image::set_pixelsPerUnitMultiplier(float v) {
  pixelsPerUnitMultiplier_ = Mathf::Max(0.01f, v);
  SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  bool cut = type_ == Type::Filled && (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical);
  if (type_ == Type::Filled && fillAmount_ <= 0.0f) {
    vh.Clear();
    return;
  }
  if (!cut) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  Rect r = GetPixelAdjustedRect();
  float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = (x1 - x0) * fillAmount_;
    if (fillOrigin_ == 1) {
      x0 = x1 - w;
      u0 = 1 - fillAmount_;
    } else {
      x1 = x0 + w;
      u1 = fillAmount_;
    }
  } else {
    float h = (y1 - y0) * fillAmount_;
    if (fillOrigin_ == 1) {
      y0 = y1 - h;
      v0 = 1 - fillAmount_;
    } else {
      y1 = y0 + h;
      v1 = fillAmount_;
    }
  }
  Color32 c = color();
  vh.Clear();
  vh.AddVert(Vector3{x0, y0, 0}, c, Vector2{u0, v0});
  vh.AddVert(Vector3{x0, y1, 0}, c, Vector2{u0, v1});
  vh.AddVert(Vector3{x1, y1, 0}, c, Vector2{u1, v1});
  vh.AddVert(Vector3{x1, y0, 0}, c, Vector2{u1, v0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("fillCenter", &Image::fillCenter_)
      .Field("fillMethod", &Image::fillMethod_)
      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

ENGINE_TYPE(Image) { Image::Reflect(t); }

}  // namespace engine
