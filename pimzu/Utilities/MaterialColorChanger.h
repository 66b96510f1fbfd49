#pragma once
// Mirrors three colour fields onto the main colour of the first three materials of its
// renderer (the renderer's own instances), after the frame's updates, writing a material
// only when its field has moved by 1e-5 or more since the last write. A field whose
// material slot the renderer does not have is not written. Needs a renderer on its object.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Renderer;
}  // namespace engine

class MaterialColorChanger : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void LateUpdate() override;

  // Editor settings: the wanted main colours of materials 0, 1 and 2.
  engine::Color color1{1, 1, 1, 1};
  engine::Color color2{1, 1, 1, 1};
  engine::Color color3{1, 1, 1, 1};

 private:
  engine::Ref<engine::Renderer> _renderer;
  engine::Color prevColor1;
  engine::Color prevColor2;
  engine::Color prevColor3;
};
