#pragma once
// The suction effect of one probe: a renderer with two materials tinted by "_TintColor".
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class VacuumFx : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Renderer> _renderer;
  std::vector<engine::Ref<engine::Material>> _materials;  // refreshed at every SetColor

  // Material 0 takes baseColor, material 1 lineColor.
  void SetColor(const engine::Color& baseColor, const engine::Color& lineColor);

 private:
  static int TintColor();
};
