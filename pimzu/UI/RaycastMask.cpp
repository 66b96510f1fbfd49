#include "pimzu/UI/RaycastMask.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// One local coordinate (from the rectangle's lower-left corner) to a texel coordinate.
// Sliced: the borders map one unit to one texel, the middle stretches.
float ToTexel(float p, float size, float texStart, float texSize, float lowBorder, float highBorder, bool sliced) {
  if (!sliced) return texStart + p * texSize / size;
  if (p < lowBorder) return texStart + p;
  if (p > size - highBorder) return texStart + texSize - (size - p);
  return texStart + lowBorder + (texSize - lowBorder - highBorder) * (p - lowBorder) / (size - lowBorder - highBorder);
}

}  // namespace

void RaycastMask::Start() { _image = GetComponent<Image>(); }

bool RaycastMask::Unreadable() const {
  Debug::LogError(
      "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write Enabled'");
  removed = true;
  Object::Destroy(Ref<Object>(const_cast<RaycastMask*>(this)));
  return true;
}

bool RaycastMask::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) const {
  // Being removed: the rectangle test alone decides.
  if (removed) return true;
  Ref<Image> image = _image ? _image : GetComponent<Image>();
  auto rt = transform().As<RectTransform>();
  if (!image || !rt) return true;
  _sprite = image->sprite();
  // No sprite draws the whole rectangle.
  if (!_sprite) return true;
  Ref<Texture2D> texture = _sprite->texture();
  if (!texture) return Unreadable();

  Vector2 local{0, 0};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local);
  const Rect r = rt->rect();
  const Vector2 pivot = rt->pivot();
  const float X = local.x + pivot.x * r.width;
  const float Y = local.y + pivot.y * r.height;
  const Rect T = _sprite->textureRect();
  const Vector4 border = _sprite->border();  // left, bottom, right, top
  const bool sliced = image->type() == Image::Type::Sliced;
  const float x = ToTexel(X, r.width, T.x, T.width, border.x, border.z, sliced);
  const float y = ToTexel(Y, r.height, T.y, T.height, border.y, border.w, sliced);
  // A degenerate rectangle or sprite gives NaN here, which reads texel 0.
  const int tx = SaturatingCast<int>(std::floor(x));
  const int ty = SaturatingCast<int>(std::floor(y));
  try {
    return texture->GetPixel(tx, ty).a > 0;
  } catch (const InvalidOperationException&) {
    return Unreadable();
  }
}

void RaycastMask::Reflect(TypeBuilder<RaycastMask>& t) {
  t.Base<MonoBehaviour>().Requires<RectTransform>().Requires<Image>();
}

ENGINE_TYPE(RaycastMask) { RaycastMask::Reflect(t); }
