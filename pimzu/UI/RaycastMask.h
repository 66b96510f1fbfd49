#pragma once
// Lets its UI image take pointer events only where its sprite is not transparent: after the
// rectangle test the hit point is mapped to a texel of the sprite (nine-slice borders one
// unit to one texel, the rest stretched) and hits when that texel's alpha is above 0. A
// sprite whose texture cannot be read on the CPU logs one error; the filter then removes
// itself and the rectangle test alone decides, from that hit test on.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Image;
class Sprite;
template <class C>
class TypeBuilder;
}  // namespace engine

class RaycastMask : public engine::MonoBehaviour, public engine::ICanvasRaycastFilter {
 public:
  void Start() override;
  bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                               const engine::Ref<engine::Camera>& eventCamera) const override;

  static void Reflect(engine::TypeBuilder<RaycastMask>& t);

 private:
  bool Unreadable() const;

  engine::Ref<engine::Image> _image;
  mutable engine::Ref<engine::Sprite> _sprite;
  mutable bool removed = false;
};
