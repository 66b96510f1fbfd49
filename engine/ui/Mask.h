#pragma once
// Clips what is drawn under this object to the graphic on it (masks inside masks clip to
// both); pointer rays outside its rectangle miss the objects under it. Without
// showMaskGraphic the graphic shapes the mask but is not drawn itself. A mask with no
// graphic on its object clips nothing.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;
class RectTransform;
template <class C>
class TypeBuilder;

class Mask : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void set_showMaskGraphic(bool v) { showMaskGraphic_ = v; }
  // The enabled graphic that shapes the mask, or null.
  Graphic* graphic() const;
  bool MaskEnabled() const;

  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) const override;

  static void Reflect(TypeBuilder<Mask>& t);

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
