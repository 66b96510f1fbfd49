#pragma once
// A part of one GameObject, found by type (GetComponent). Components are added through
// AddComponent, content or Instantiate and never move to another object; destroying the
// object destroys them. The world delivers their lifecycle: awake once when the object is
// first active, enable and disable on real changes of "active and enabled", destroy once.
// Behaviour adds the enabled switch.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Ref<GameObject> gameObject() const;
  Ref<Transform> transform() const;
  const std::string& name() const override;
  void set_name(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  bool TryGetComponent(Ref<T>& out) const;

  // Delivers to every component on this object that registered a method of that name.
  void SendMessage(std::string_view method) const;

  GameObject* owner() const { return gameObject_; }

 protected:
  Component() = default;
  // Lifecycle as the world delivers it: awake once when first active, enable/disable on
  // real changes of "active and enabled", destroy once. Built-in components register
  // with their systems here; MonoBehaviour forwards to its hooks.
  virtual void EngineAwake() {}
  virtual void EngineEnable() {}
  virtual void EngineDisable() {}
  virtual void EngineDestroy() {}
  virtual bool SelfEnabled() const { return true; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enableCalled_ = false;
};

// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

 protected:
  bool SelfEnabled() const override { return enabled_; }

 private:
  friend class World;
  bool enabled_ = true;
};

}  // namespace engine
