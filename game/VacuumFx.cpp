#include "game/VacuumFx.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

using namespace engine;

int VacuumFx::TintColor() {
  static const int id = Shader::PropertyToID("_TintColor");
  return id;
}

void VacuumFx::SetColor(const Color& baseColor, const Color& lineColor) {
  _materials = _renderer->materials();
  engine::At(_materials, 0)->SetColor(TintColor(), baseColor);
  engine::At(_materials, 1)->SetColor(TintColor(), lineColor);
  _renderer->set_materials(_materials);
}

ENGINE_TYPE(VacuumFx) { t.Base<MonoBehaviour>().Field("_renderer", &VacuumFx::_renderer); }
