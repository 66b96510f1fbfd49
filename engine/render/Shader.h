#pragma once
// Shaders as data: a name, the properties a material of it carries (with their defaults)
// and a render queue. The registry holds the engine's and the library's programs by name;
// the render device attaches the GPU programs to these names.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4 };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;          // colours and vectors; x for floats
  std::string defaultTexture;  // textures: "white", "black", "gray", "bump" or ""
};

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader : public Object {
 public:
  // None when no shader has that name.
  static Ref<Shader> Find(std::string_view name);
  // A stable id per property name for the life of the process.
  static int PropertyToID(std::string_view name);
  // The name of an id from PropertyToID; empty for any other number.
  static std::string PropertyName(int id);
  // Adds a shader, or replaces the properties of the one of that name (its Ref stays).
  static Ref<Shader> Register(std::string name, std::vector<ShaderProperty> properties,
                              int renderQueue = RenderQueue::Geometry);
  static std::vector<std::string> RegisteredNames();
  // Takes a shader out of the registry (Find no longer returns it; materials that use it
  // keep it, and Register brings the name back as a new shader); false when none has that
  // name.
  static bool Unregister(std::string_view name);

  const std::vector<ShaderProperty>& properties() const { return properties_; }
  int renderQueue() const { return renderQueue_; }
  bool isSupported() const { return true; }
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
  // -1 when the shader has no such property.
  int FindPropertyIndex(std::string_view name) const;
  const ShaderProperty* FindProperty(int id) const;

  Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue);

 private:
  std::vector<ShaderProperty> properties_;
  std::vector<int> ids_;
  int renderQueue_ = RenderQueue::Geometry;
};

}  // namespace engine
