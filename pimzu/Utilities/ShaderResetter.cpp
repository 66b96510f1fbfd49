/*
 * Looks up shaders by name and puts them on the materials of the listed targets. Awake calls Reset
 * unless reseted is already true, and destroys the component in both cases. Reset does not test
 * the flag itself, so a direct call processes the targets again.
 */
#include "pimzu/Utilities/ShaderResetter.h"

#include "engine/base/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void ShaderResetter::Awake() {
  if (!reseted) Reset();
  Object::Destroy(Ref<Object>(this));
}

void ShaderResetter::Reset() {
  for (const ResetTarget& target : resetTargets) {
    Ref<Shader> shader = Shader::Find(target.shaderName);
    if (!shader) {
      Debug::LogWarning(target.shaderName + " not exists shader.");
      continue;
    }
    for (const Ref<Renderer>& renderer : target.renderers) {
      if (!renderer) continue;
      if (Ref<Material> m = renderer->sharedMaterial()) m->set_shader(shader);
    }
    const Ref<Material> toolkitDefault = Graphic::defaultGraphicMaterial();
    for (const Ref<Image>& image : target.images) {
      if (!image) continue;
      Ref<Material> m = image->material();
      // Graphics without a material of their own share the default one, so a shader set on it
      // would show on all of them.
      if (m && m != toolkitDefault) m->set_shader(shader);
    }
  }
  // Set even when a shader was not found.
  reseted = true;
}

ENGINE_TYPE(ShaderResetter::ResetTarget) {
  t.Field("shaderName", &ShaderResetter::ResetTarget::shaderName)
      .Field("renderers", &ShaderResetter::ResetTarget::renderers)
      .Field("images", &ShaderResetter::ResetTarget::images);
}

ENGINE_TYPE(ShaderResetter) {
  t.Base<MonoBehaviour>()
      .Field("resetTargets", &ShaderResetter::resetTargets)
      .Field("reseted", &ShaderResetter::reseted);
}
