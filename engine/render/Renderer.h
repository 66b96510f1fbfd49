#pragma once
// Base of the components that draw. A renderer holds a list of materials. sharedMaterial(s)
// are the assigned materials as they are; material(s) give this renderer its own copies,
// made on first access ("<name> (Instance)") and kept while the renderer uses them, so a
// change to them touches no other renderer. Enabled renderers on active objects are listed
// in the world's RendererRegistry.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"

namespace engine {

class Material;

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  Ref<Material> sharedMaterial() const;
  // Replaces the first material (adding one to an empty list).
  void set_sharedMaterial(const Ref<Material>& material);
  std::vector<Ref<Material>> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Ref<Material>>& materials);

  // This renderer's own copy of the first material; none when it has no material.
  Ref<Material> material();
  // Makes material this renderer's own first material (no copy is made of it later).
  void set_material(const Ref<Material>& material);
  std::vector<Ref<Material>> materials();
  void set_materials(const std::vector<Ref<Material>>& materials);

  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order);
  int sortingLayerID() const { return sortingLayerID_; }
  void set_sortingLayerID(int id);

  // World-space box around what it draws (at the object's position, of size 0, when it
  // draws nothing).
  virtual Bounds bounds() const;

  // Moves when materials or drawing settings change (not material values: see Material).
  std::uint64_t version() const { return version_; }

 protected:
  Renderer() = default;
  // Local-space box of what it draws; false when nothing.
  virtual bool LocalBounds(Bounds& out) const;
  void EngineEnable() override;
  void EngineDisable() override;
  void Touch() { ++version_; }

 private:
  struct Slot {
    Ref<Material> material;
    AssetHold hold;
    bool own = false;  // this renderer's copy, or given to it with set_material(s)
  };
  Slot MakeSlot(const Ref<Material>& material, bool own) const;
  Ref<Material> Own(Slot& slot);

  std::vector<Slot> slots_;
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  std::uint64_t version_ = 1;
};

// The renderers to draw: enabled ones on active objects, in the order they were enabled.
class RendererRegistry : public FrameSystem {
 public:
  explicit RendererRegistry(World& world) : world_(world) {}
  const std::vector<ObjectHandle>& renderers() const { return renderers_; }
  std::vector<Ref<Renderer>> Live() const;
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  // One shared material per built-in shader name, owned by the world (sprites' default).
  Ref<Material> DefaultMaterial(const char* shaderName);

 private:
  World& world_;
  std::vector<ObjectHandle> renderers_;
  std::vector<std::pair<std::string, Ref<Material>>> defaults_;
};

}  // namespace engine
