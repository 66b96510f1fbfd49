/*
 * Tints the renderer's two materials, fetching and writing back the material list only when the
 * kept one is no longer current.
 */
#include "game/VacuumFx.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

int VacuumFx::TintColor() {
  static const int id = Shader::PropertyToID("_TintColor");
  return id;
}

void VacuumFx::SetColor(const Color& baseColor, const Color& lineColor) {
  Renderer& renderer = *_renderer;
  const bool current = takenFrom_ == renderer.handle() && takenVersion_ == renderer.version() && _materials.size() >= 2 &&
                       _materials[0] && _materials[1];
  if (!current) _materials = renderer.materials();
  engine::At(_materials, 0)->SetColor(TintColor(), baseColor);
  engine::At(_materials, 1)->SetColor(TintColor(), lineColor);
  if (!current) {
    renderer.set_materials(_materials);
    // Renderer and version are noted after the write-back, so a version change made by
    // set_materials is already included; noted earlier, the next call could take its own write for
    // a foreign change.
    takenFrom_ = renderer.handle();
    takenVersion_ = renderer.version();
  }
}

ENGINE_TYPE(VacuumFx) { t.Base<MonoBehaviour>().Field("_renderer", &VacuumFx::_renderer); }
