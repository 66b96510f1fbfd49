#pragma once
// A shader with named property values ("_Color", "_MainTex", "_TintColor", ...). A new
// material starts from its shader's defaults; values the shader does not declare may be
// set too and are kept. Reading a property the material does not hold logs an error and
// gives zero (or no texture).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader;
class Texture;

class Material : public Object {
 public:
  // Throws ArgumentNullException when shader is none.
  explicit Material(const Ref<Shader>& shader);
  // A copy with its own values: same shader, values, render queue, keywords and name.
  Material(const Material& source);
  Material& operator=(const Material&) = delete;
  ~Material() override;

  Ref<Shader> shader() const { return shader_; }
  // Keeps the values held; adds the defaults of properties the new shader declares.
  void set_shader(const Ref<Shader>& shader);

  Color color() const { return GetColor(ColorId()); }
  void set_color(const Color& c) { SetColor(ColorId(), c); }
  Ref<Texture> mainTexture() const { return GetTexture(MainTexId()); }
  void set_mainTexture(const Ref<Texture>& t) { SetTexture(MainTexId(), t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void set_mainTextureOffset(const Vector2& v) { SetTextureOffset(MainTexId(), v); }
  Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
  void set_mainTextureScale(const Vector2& v) { SetTextureScale(MainTexId(), v); }
  // -1 uses the shader's queue.
  int renderQueue() const;
  void set_renderQueue(int queue);

  void SetColor(int id, const Color& value);
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const;
  void SetVector(int id, const Vector4& value);
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(int id) const;
  Vector4 GetVector(std::string_view name) const;
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value);
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetTexture(int id, const Ref<Texture>& texture);
  void SetTexture(std::string_view name, const Ref<Texture>& texture);
  Ref<Texture> GetTexture(int id) const;
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetTextureOffset(int id, const Vector2& offset);
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(int id) const;
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(int id, const Vector2& scale);
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureScale(int id) const;
  Vector2 GetTextureScale(std::string_view name) const;
  // Whether the material holds a value of that name (every property of its shader does).
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }

  // Takes every value of source, keeping the shader.
  void CopyPropertiesFromMaterial(const Material& source);

  // What a device uploads; version() moves on every change.
  enum class ValueKind { Vector, Float, Texture };
  struct Value {
    int id = 0;
    ValueKind kind = ValueKind::Vector;
    Vector4 vector;             // colours and vectors; x for floats
    Ref<Texture> texture;
    Vector4 scaleOffset{1, 1, 0, 0};  // textures: scale x, y then offset x, y
  };
  const std::vector<Value>& values() const { return values_; }
  std::uint64_t version() const { return version_; }

 private:
  static int ColorId();
  static int MainTexId();
  Value* Find(int id, ValueKind kind);
  const Value* Find(int id, ValueKind kind) const;
  Value& Slot(int id, ValueKind kind);
  const Value* Require(int id, ValueKind kind, const char* what) const;
  void AddDefaults();

  Ref<Shader> shader_;
  std::vector<Value> values_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
  std::uint64_t version_ = 1;
};

}  // namespace engine
