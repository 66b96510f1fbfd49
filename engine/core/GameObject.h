#pragma once
// A named node of a world: a Transform (always its first component), further components, a
// layer, a tag and an active flag. It is active in the hierarchy when it and every parent
// are active; an inactive object's components get no hooks and its routines stop.
// Destroying it destroys its subtree, children first, at the end of the frame. It lives in
// the loaded scene, in the persistent set (DontDestroyOnLoad) or outside every scene as a
// template that Instantiate copies.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

// Where an object lives: the loaded scene, the set kept across scene loads, or outside
// every scene as a template (no hooks, not found by searches).
enum class Residence { Scene, Persistent, Template };

namespace detail {
// The current world's objects in creation order.
const std::vector<GameObject*>& AllObjects();
}  // namespace detail

class GameObject final : public Object {
 public:
  // A new, active object with a Transform, in the current scene.
  static Ref<GameObject> Create(std::string name = "New Game Object");
  ~GameObject() override;

  Ref<Transform> transform() const;
  Transform& transformRef() const { return *transform_; }

  int layer() const { return layer_; }
  void set_layer(int layer);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  Residence residence() const { return residence_; }
  bool IsTemplate() const { return residence_ == Residence::Template; }

  template <class T>
  Ref<T> AddComponent();
  Ref<Component> AddComponent(const TypeInfo& type);

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  bool TryGetComponent(Ref<T>& out) const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;

  // Components in attach order (the Transform first).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  static Ref<GameObject> Find(std::string_view name);

  void SendMessage(std::string_view method) const;
  void SendMessage(std::string_view method, std::string_view argument) const;

  World& world() const { return *world_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name, Residence residence);
  Component* AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type);
  Transform* ReplaceTransform(const TypeInfo& type);
  template <class Fn>
  void ForEachInChildren(bool includeInactive, Fn&& fn) const;

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool removing_ = false;
  Residence residence_;
};

}  // namespace engine

#include "engine/core/GameObject.inl"
