/*
 * Creates a material from a shader and sets its hide flags before returning it, so callers never
 * receive it without them.
 */
#include "pimzu/Extensions/ShaderExtensions.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace ShaderExtensions {

engine::Ref<engine::Material> CreateHiddenMaterial(const engine::Ref<engine::Shader>& shader) {
  engine::Ref<engine::Material> material = engine::NewAsset<engine::Material>(shader);
  material->hideFlags = engine::HideFlags::HideAndDontSave;
  return material;
}

}  // namespace ShaderExtensions
