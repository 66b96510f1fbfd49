#pragma once
// Shader helpers of the library.
#include "engine/base/Ref.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace ShaderExtensions {

// A new material of shader, hidden and never saved (hide flags 61), owned by the current
// world until its creator destroys it; it outlives scene loads. shader must not be none
// (ArgumentNullException).
engine::Ref<engine::Material> CreateHiddenMaterial(const engine::Ref<engine::Shader>& shader);

}  // namespace ShaderExtensions
