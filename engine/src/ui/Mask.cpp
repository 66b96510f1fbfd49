/*
 * Limits pointer hits to the rectangle of a masking object. The mask counts as on while it is
 * active and its object has an enabled graphic; graphic, MaskEnabled and the hit test build on
 * each other in that order.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

Graphic* Mask::graphic() const {
  for (const auto& c : owner()->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) return g;
  return nullptr;
}

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) const {
  // A mask that is off lets all points through, and so does one without a rectangle.
  if (!MaskEnabled()) return true;
  auto rt = transform().As<RectTransform>();
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

void Mask::Reflect(TypeBuilder<Mask>& t) {
  t.Base<Behaviour>().Requires<RectTransform>().DisallowMultiple().Field("showMaskGraphic", &Mask::showMaskGraphic_);
}

ENGINE_TYPE(Mask) { Mask::Reflect(t); }

}  // namespace engine
