/*
 * Stores a material's values in one flat list keyed by property id and kind, so the same id can
 * hold, say, a float and a texture side by side. Setters reach their entry through Slot, which
 * creates it if needed and moves version_; getters go through Require, which logs a missing entry
 * and lets them return a fallback. Overloads taking a name turn it into an id first. AddDefaults
 * fills in what the shader declares without replacing values already set.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// The id is looked up on the first call and kept for later ones.
int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

// AddDefaults reads shader_, so the check has to come before it.
Material::Material(const Ref<Shader>& shader) : shader_(shader) {
  if (!shader) throw ArgumentNullException("Material: shader is missing");
  name_ = "";
  AddDefaults();
}

// The Object base is built anew, not copied, and so the name and hideFlags are carried over by
// hand. The value list is the copy's own: setting a property on one material doesn't change the
// other. version_ is not taken from the source.
Material::Material(const Material& source)
    : Object(),
      shader_(source.shader_),
      values_(source.values_),
      keywords_(source.keywords_),
      renderQueue_(source.renderQueue_) {
  name_ = source.name_;
  hideFlags = source.hideFlags;
}

Material::~Material() = default;

// Adds only entries that are missing for that id and kind, which is why values survive a change of
// shader.
void Material::AddDefaults() {
  Shader* s = shader_.get();
  if (!s) return;
  for (const ShaderProperty& p : s->properties()) {
    const int id = Shader::PropertyToID(p.name);
    switch (p.type) {
      case ShaderPropertyType::Color:
      case ShaderPropertyType::Vector:
        if (!Find(id, ValueKind::Vector)) Slot(id, ValueKind::Vector).vector = p.defaultValue;
        break;
      case ShaderPropertyType::Float:
      case ShaderPropertyType::Range:
        // Floats live in the x part of the vector; GetFloat reads only that.
        if (!Find(id, ValueKind::Float)) Slot(id, ValueKind::Float).vector = {p.defaultValue.x, 0, 0, 0};
        break;
      case ShaderPropertyType::Texture:
        // Creates an entry with no texture assigned, so that HasProperty finds it and GetTexture
        // doesn't log an error.
        if (!Find(id, ValueKind::Texture)) Slot(id, ValueKind::Texture);
        break;
    }
  }
}

// Values the new shader doesn't declare stay in the list and are there again if the old shader
// returns.
void Material::set_shader(const Ref<Shader>& shader) {
  if (!shader) throw ArgumentNullException("Material.shader: shader is missing");
  shader_ = shader;
  AddDefaults();
  ++version_;
}

// A negative renderQueue_ means no override: the shader's queue applies, or Geometry without a
// shader.
int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader_.get();
  return s ? s->renderQueue() : RenderQueue::Geometry;
}

void Material::set_renderQueue(int queue) {
  // Limits the queue to -1..5000: -7 becomes -1, which restores the shader's queue, and 6000
  // becomes 5000. Zero is a real override.
  renderQueue_ = queue < -1 ? -1 : (queue > 5000 ? 5000 : queue);
  ++version_;
}

Material::Value* Material::Find(int id, ValueKind kind) {
  for (auto& v : values_)
    if (v.id == id && v.kind == kind) return &v;
  return nullptr;
}

const Material::Value* Material::Find(int id, ValueKind kind) const {
  for (const auto& v : values_)
    if (v.id == id && v.kind == kind) return &v;
  return nullptr;
}

// Moves the version before the caller writes, even if the value turns out equal. The reference may
// dangle after the next Slot call, because adding an entry can move the list.
Material::Value& Material::Slot(int id, ValueKind kind) {
  ++version_;
  if (Value* v = Find(id, kind)) return *v;
  Value v;
  v.id = id;
  v.kind = kind;
  values_.push_back(v);
  return values_.back();
}

// A missing property is logged, not thrown, and the null return makes each getter supply its own
// fallback.
const Material::Value* Material::Require(int id, ValueKind kind, const char* what) const {
  const Value* v = Find(id, kind);
  if (!v) Debug::LogError("Material '" + name() + "' doesn't have " + what + " property '" + Shader::PropertyName(id) + "'");
  return v;
}

// Colours and vectors share one kind, so a colour set here can be read by GetVector as r, g, b, a.
void Material::SetColor(int id, const Color& c) { Slot(id, ValueKind::Vector).vector = {c.r, c.g, c.b, c.a}; }
void Material::SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
Color Material::GetColor(int id) const {
  const Value* v = Require(id, ValueKind::Vector, "a color");
  return v ? Color(v->vector) : Color();
}
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

void Material::SetVector(int id, const Vector4& value) { Slot(id, ValueKind::Vector).vector = value; }
void Material::SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
Vector4 Material::GetVector(int id) const {
  const Value* v = Require(id, ValueKind::Vector, "a vector");
  return v ? v->vector : Vector4();
}
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

void Material::SetFloat(int id, float value) { Slot(id, ValueKind::Float).vector = {value, 0, 0, 0}; }
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float Material::GetFloat(int id) const {
  const Value* v = Require(id, ValueKind::Float, "a float or range");
  return v ? v->vector.x : 0.0f;
}
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
// Integers are kept as floats and are exact only up to 16777216 in size; 16777217 reads back as
// 16777216.
void Material::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
int Material::GetInt(std::string_view name) const { return SaturatingCast<int>(GetFloat(name)); }

void Material::SetTexture(int id, const Ref<Texture>& texture) { Slot(id, ValueKind::Texture).texture = texture; }
void Material::SetTexture(std::string_view name, const Ref<Texture>& texture) {
  SetTexture(Shader::PropertyToID(name), texture);
}
Ref<Texture> Material::GetTexture(int id) const {
  const Value* v = Require(id, ValueKind::Texture, "a texture");
  return v ? v->texture : Ref<Texture>();
}
Ref<Texture> Material::GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

// scaleOffset holds the scale in x and y and the offset in z and w. Only the offset changes here;
// a missing texture entry is created.
void Material::SetTextureOffset(int id, const Vector2& offset) {
  Value& v = Slot(id, ValueKind::Texture);
  v.scaleOffset.z = offset.x;
  v.scaleOffset.w = offset.y;
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  SetTextureOffset(Shader::PropertyToID(name), offset);
}
Vector2 Material::GetTextureOffset(int id) const {
  const Value* v = Require(id, ValueKind::Texture, "a texture");
  return v ? Vector2(v->scaleOffset.z, v->scaleOffset.w) : Vector2();
}
Vector2 Material::GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }

void Material::SetTextureScale(int id, const Vector2& scale) {
  Value& v = Slot(id, ValueKind::Texture);
  v.scaleOffset.x = scale.x;
  v.scaleOffset.y = scale.y;
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  SetTextureScale(Shader::PropertyToID(name), scale);
}
Vector2 Material::GetTextureScale(int id) const {
  const Value* v = Require(id, ValueKind::Texture, "a texture");
  // The fallback scale is 1, not 0, so that texture coordinates would stay as they are.
  return v ? Vector2(v->scaleOffset.x, v->scaleOffset.y) : Vector2(1, 1);
}
Vector2 Material::GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }

// Matches the id in any kind, so a true result doesn't promise that a getter of a particular kind
// finds a value.
bool Material::HasProperty(int id) const {
  return std::any_of(values_.begin(), values_.end(), [id](const Value& v) { return v.id == id; });
}
bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

// Keywords are kept without duplicates, so a repeated call leaves the list and the version alone.
void Material::EnableKeyword(std::string_view keyword) {
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  ++version_;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Keeps this material's own shader. The source's values replace the old ones entirely, and
// AddDefaults then restores entries this shader declares but the source lacked.
void Material::CopyPropertiesFromMaterial(const Material& source) {
  if (&source == this) return;
  values_ = source.values_;
  keywords_ = source.keywords_;
  renderQueue_ = source.renderQueue_;
  AddDefaults();
  ++version_;
}

}  // namespace engine
