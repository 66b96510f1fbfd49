/*
 * Keeps the process-wide table of shaders by name and the table that turns property names into
 * integer ids. The shader table fills itself with the built-in entries on first use, and each
 * shader it creates asks the id table for the ids of its properties. Lookups by id then go through
 * a shader's own id list, which runs parallel to its property list.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// An id is the index of its name in names, and ids maps the name back to it. Entries are not
// removed or reordered, so an id stays valid for the life of the process. The mutex covers both
// containers, which must change together.
struct PropertyIds {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

PropertyIds& Ids() {
  static auto* ids = new PropertyIds();  // never destroyed: ids outlive every static user
  return *ids;
}

ShaderProperty Col(std::string name, Vector4 v = {1, 1, 1, 1}) {
  return {std::move(name), ShaderPropertyType::Color, v, {}};
}
ShaderProperty Vec(std::string name, Vector4 v = {}) { return {std::move(name), ShaderPropertyType::Vector, v, {}}; }
// The number sits in x of the default vector and the rest is zero. A Range property carries no
// limits here, just its type.
ShaderProperty Flt(std::string name, float v, ShaderPropertyType t = ShaderPropertyType::Float) {
  return {std::move(name), t, {v, 0, 0, 0}, {}};
}
ShaderProperty Tex(std::string name, std::string def = "white") {
  return {std::move(name), ShaderPropertyType::Texture, {}, std::move(def)};
}

struct Registry {
  // The transparent comparison lets Find search with a string_view without building a string.
  // Shaders are held by pointer, so their addresses survive changes to the map.
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::vector<std::unique_ptr<Shader>> unregistered;  // still used by materials

  Registry() {
    using Q = std::vector<ShaderProperty>;
    const Vector4 tint{0.5f, 0.5f, 0.5f, 0.5f};
    Add("UI/Default", Q{Tex("_MainTex"), Col("_Color")}, RenderQueue::Transparent);
    Add("Sprites/Default", Q{Tex("_MainTex"), Col("_Color")}, RenderQueue::Transparent);
    Add("Unlit/Color", Q{Col("_Color")}, RenderQueue::Geometry);
    Add("Unlit/Texture", Q{Tex("_MainTex"), Col("_Color")}, RenderQueue::Geometry);
    Add("Unlit/Transparent", Q{Tex("_MainTex"), Col("_Color")}, RenderQueue::Transparent);
    Add("Standard",
        Q{Col("_Color"), Tex("_MainTex"), Flt("_Glossiness", 0.5f, ShaderPropertyType::Range),
          Flt("_Metallic", 0.0f, ShaderPropertyType::Range), Col("_EmissionColor", {0, 0, 0, 1})},
        RenderQueue::Geometry);
    // _Scroll: texture offset per second (x, y), for streaming effects.
    Add("Particles/Additive",
        Q{Col("_TintColor", tint), Tex("_MainTex"), Flt("_InvFade", 1.0f, ShaderPropertyType::Range), Vec("_Scroll")},
        RenderQueue::Transparent);
    Add("Particles/Alpha Blended",
        Q{Col("_TintColor", tint), Tex("_MainTex"), Flt("_InvFade", 1.0f, ShaderPropertyType::Range), Vec("_Scroll")},
        RenderQueue::Transparent);
    Add("Particles/Standard Unlit", Q{Col("_Color"), Tex("_MainTex")}, RenderQueue::Transparent);
    Add("Terrain/Standard",
        Q{Col("_Color"), Tex("_Control", "black"), Tex("_Splat0"), Tex("_Splat1"), Tex("_Splat2"), Tex("_Splat3")},
        RenderQueue::Geometry - 100);
    Add("Hidden/BlitCopy", Q{Tex("_MainTex")}, RenderQueue::Overlay);
    // The library's programs: the outline filter's three and the material cross-fade.
    Add("Hidden/PIMZULib/Outline/FlatColor", Q{Col("_Color")}, RenderQueue::Geometry);
    Add("Hidden/PIMZULib/Outline/Blur", Q{Tex("_MainTex"), Vec("_Offsets")}, RenderQueue::Overlay);
    Add("Hidden/PIMZULib/Outline/Halo",
        Q{Tex("_MainTex"), Tex("_GlowTex", "black"), Col("_GlowColor"), Flt("_CutOut", 0.0f, ShaderPropertyType::Range)},
        RenderQueue::Overlay);
    Add("PIMZULib/CrossFade",
        Q{Tex("_MainTex"), Tex("_SubTex"), Flt("_TexLerp", 0.0f, ShaderPropertyType::Range), Col("_Color")},
        RenderQueue::Transparent);
  }

  // The name must not be in the map yet: emplace would keep the old entry and destroy the new
  // shader, leaving the returned pointer dangling. Register looks the name up first for this
  // reason.
  Shader* Add(std::string name, std::vector<ShaderProperty> properties, int queue) {
    // The name is copied here because it is moved into the map as the key two lines down.
    auto shader = std::make_unique<Shader>(name, std::move(properties), queue);
    Shader* raw = shader.get();
    shaders.emplace(std::move(name), std::move(shader));
    return raw;
  }
};

Registry& Shaders() {
  static auto* registry = new Registry();  // never destroyed: shaders are process-wide
  return *registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : properties_(std::move(properties)), renderQueue_(renderQueue) {
  name_ = std::move(name);
  // Keeps ids_[i] the id of properties_[i], which FindProperty relies on. This runs while the
  // registry is still being built, so PropertyToID must not call Shaders().
  for (const auto& p : properties_) ids_.push_back(PropertyToID(p.name));
}

// An unknown name gives an empty reference, not an error.
Ref<Shader> Shader::Find(std::string_view name) {
  auto& r = Shaders();
  auto it = r.shaders.find(name);
  return it == r.shaders.end() ? Ref<Shader>() : Ref<Shader>(it->second.get());
}

// The first name seen gets 0, the next new one 1, and a repeated name gets its old id back. Search
// and insertion share one lock, so two threads asking for the same new name cannot give it two
// ids.
int Shader::PropertyToID(std::string_view name) {
  auto& ids = Ids();
  std::lock_guard lock(ids.mutex);
  auto it = ids.ids.find(std::string(name));
  if (it != ids.ids.end()) return it->second;
  const int id = static_cast<int>(ids.names.size());
  ids.names.emplace_back(name);
  ids.ids.emplace(std::string(name), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  auto& ids = Ids();
  std::lock_guard lock(ids.mutex);
  if (id < 0 || static_cast<std::size_t>(id) >= ids.names.size()) return {};
  return ids.names[static_cast<std::size_t>(id)];
}

// A known name is changed in place, so references already handed out see the new properties and
// queue. After Unregister the name is free again, and registering it makes a separate shader.
Ref<Shader> Shader::Register(std::string name, std::vector<ShaderProperty> properties, int renderQueue) {
  auto& r = Shaders();
  auto it = r.shaders.find(name);
  if (it == r.shaders.end()) return Ref<Shader>(r.Add(std::move(name), std::move(properties), renderQueue));
  Shader& shader = *it->second;
  shader.properties_ = std::move(properties);
  shader.ids_.clear();
  for (const auto& p : shader.properties_) shader.ids_.push_back(PropertyToID(p.name));
  shader.renderQueue_ = renderQueue;
  return Ref<Shader>(&shader);
}

bool Shader::Unregister(std::string_view name) {
  auto& r = Shaders();
  auto it = r.shaders.find(name);
  if (it == r.shaders.end()) return false;
  // Ownership moves to the side list before the entry is erased; otherwise erasing would destroy a
  // shader that is still referenced.
  r.unregistered.push_back(std::move(it->second));
  r.shaders.erase(it);
  return true;
}

std::vector<std::string> Shader::RegisteredNames() {
  std::vector<std::string> out;
  for (const auto& [name, shader] : Shaders().shaders) out.push_back(name);
  return out;
}

int Shader::FindPropertyIndex(std::string_view name) const {
  for (std::size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into properties_, so it must not be kept across a Register call that replaces
// the list.
const ShaderProperty* Shader::FindProperty(int id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return &properties_[i];
  return nullptr;
}

}  // namespace engine
