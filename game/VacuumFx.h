#pragma once
// The suction effect of one probe: a renderer with two materials tinted by "_TintColor".
#include <cstdint>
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
  std::vector<engine::Ref<engine::Material>> _materials;  // the renderer's own instances

  // Material 0 takes baseColor, material 1 lineColor.
  void SetColor(const engine::Color& baseColor, const engine::Color& lineColor);

 private:
  static int TintColor();

  // The renderer and its material version when _materials were taken from it: while they
  // are unchanged the instances are still the renderer's, and taking them again (a new list
  // every frame for every probe) is skipped.
  engine::ObjectHandle takenFrom_;
  std::uint64_t takenVersion_ = 0;
};
