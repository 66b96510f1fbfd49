/*
 * Holds a renderer's materials in slots, works out its world bounds, and lists the enabled
 * renderers of a world for the scene drawing to walk. A slot is either shared or the renderer's
 * own: the shared accessors hand out the material as it is, while material and materials first
 * swap a shared one for a private copy. Renderers enter the RendererRegistry when enabled and
 * leave it when disabled.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

Renderer::~Renderer() = default;

// A renderer without an owner falls back to World::Find. With no world or no material the slot
// gets no hold.
Renderer::Slot Renderer::MakeSlot(const Ref<Material>& material, bool own) const {
  Slot s;
  s.material = material;
  s.own = own;
  World* world = owner() ? &owner()->world() : World::Find(nullptr);
  if (world && material) s.hold = AssetHold(*world, material.handle());
  return s;
}

Ref<Material> Renderer::sharedMaterial() const { return slots_.empty() ? Ref<Material>() : slots_[0].material; }

// Changes the first slot only; any others stay. The slot is marked as not owned, so the next call
// of material() makes a copy.
void Renderer::set_sharedMaterial(const Ref<Material>& material) {
  if (slots_.empty()) slots_.push_back(MakeSlot(material, false));
  else slots_[0] = MakeSlot(material, false);
  Touch();
}

std::vector<Ref<Material>> Renderer::sharedMaterials() const {
  std::vector<Ref<Material>> out;
  out.reserve(slots_.size());
  for (const auto& s : slots_) out.push_back(s.material);
  return out;
}

// The new slots take their holds before the old ones are destroyed on return, so a material in
// both lists is held throughout.
void Renderer::set_sharedMaterials(const std::vector<Ref<Material>>& materials) {
  std::vector<Slot> slots;
  for (const auto& m : materials) slots.push_back(MakeSlot(m, false));
  slots_.swap(slots);
  Touch();
}

// Copies on first access: a shared "Rock" becomes "Rock (Instance)", and later calls return that
// same instance. Edits then leave other users of the shared material alone. An empty slot gives a
// null Ref.
Ref<Material> Renderer::Own(Slot& slot) {
  if (slot.own || !slot.material) return slot.material;
  auto copy = std::make_unique<Material>(*slot.material);
  copy->set_name(slot.material->name() + " (Instance)");
  World& world = owner() ? owner()->world() : World::Require();
  Ref<Material> instance = world.AdoptAsset(std::move(copy), true).As<Material>();
  slot = MakeSlot(instance, true);
  Touch();
  return instance;
}

Ref<Material> Renderer::material() { return slots_.empty() ? Ref<Material>() : Own(slots_[0]); }

// The material counts as the renderer's own at once, so material() returns this very object and
// not a copy.
void Renderer::set_material(const Ref<Material>& material) {
  if (slots_.empty()) slots_.push_back(MakeSlot(material, true));
  else slots_[0] = MakeSlot(material, true);
  Touch();
}

std::vector<Ref<Material>> Renderer::materials() {
  std::vector<Ref<Material>> out;
  out.reserve(slots_.size());
  for (auto& s : slots_) out.push_back(Own(s));
  return out;
}

void Renderer::set_materials(const std::vector<Ref<Material>>& materials) {
  std::vector<Slot> slots;
  for (const auto& m : materials) slots.push_back(MakeSlot(m, true));
  slots_.swap(slots);
  Touch();
}

void Renderer::set_sortingOrder(int order) {
  sortingOrder_ = order;
  Touch();
}

void Renderer::set_sortingLayerID(int id) {
  sortingLayerID_ = id;
  Touch();
}

// Without local bounds, bounds() gives a box of no size at the transform's position.
bool Renderer::LocalBounds(Bounds&) const { return false; }

Bounds Renderer::bounds() const {
  const Transform& t = owner()->transformRef();
  Bounds local;
  if (!LocalBounds(local)) return Bounds(t.position(), Vector3());
  const Matrix4x4 m = t.localToWorldMatrix();
  const Vector3 mn = local.min(), mx = local.max();
  Bounds out(m.MultiplyPoint3x4(mn), Vector3());
  // Corner 0 is in already. The bits of i choose max or min for x, y and z: i = 5 takes max x, min
  // y, max z. All eight are needed because a rotation can make any corner the outermost.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z)));
  return out;
}

void Renderer::EngineEnable() { owner()->world().GetSystem<RendererRegistry>().Add(*this); }

void Renderer::EngineDisable() { owner()->world().GetSystem<RendererRegistry>().Remove(*this); }

// Returns a separate list, so renderers may be enabled or disabled while a caller walks it.
// Handles that no longer resolve are skipped.
std::vector<Ref<Renderer>> RendererRegistry::Live() const {
  std::vector<Ref<Renderer>> out;
  for (auto h : renderers_)
    if (auto* r = static_cast<Renderer*>(ObjectRegistry::Resolve(h))) out.emplace_back(r);
  return out;
}

void RendererRegistry::Add(Renderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer.handle()) == renderers_.end())
    renderers_.push_back(renderer.handle());
}

void RendererRegistry::Remove(Renderer& renderer) { std::erase(renderers_, renderer.handle()); }

// Makes one material per shader name and reuses it while it is alive. A shader that is not found
// is not remembered, so the next call looks again.
Ref<Material> RendererRegistry::DefaultMaterial(const char* shaderName) {
  for (auto& [name, material] : defaults_)
    if (name == shaderName && material) return material;
  Ref<Shader> shader = Shader::Find(shaderName);
  if (!shader) return {};
  auto owned = std::make_unique<Material>(shader);
  Ref<Material> m(owned.get());
  world_.AdoptAsset(std::move(owned));
  m->set_name(std::string(shaderName) + " (Default)");
  defaults_.emplace_back(shaderName, m);
  return m;
}

// Both property names go through the shared accessors, so reading them makes no instances.
ENGINE_TYPE(Renderer) {
  t.Base<Behaviour>()
      .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::set_sharedMaterials)
      .Alias("materials")
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::set_sortingOrder);
}

}  // namespace engine
