#pragma once
// Template members of GameObject, Component and Object.
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T>
Ref<T> GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
  if (const TypeInfo* info = TypeInfo::Find(typeid(T))) return AddComponent(*info).template As<T>();
  return Ref<T>(static_cast<T*>(AttachComponent(std::make_unique<T>(), nullptr)));
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
  return out;
}

template <class T>
bool GameObject::TryGetComponent(Ref<T>& out) const {
  out = GetComponent<T>();
  return static_cast<bool>(out);
}

template <class Fn>
void GameObject::ForEachInChildren(bool includeInactive, Fn&& fn) const {
  // Depth-first, self first; stops when fn returns true.
  std::vector<const Transform*> stack{transform_};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->owner();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (fn(*go)) return;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  ForEachInChildren(includeInactive, [&](GameObject& go) {
    found = go.GetComponent<T>();
    return static_cast<bool>(found);
  });
  return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  ForEachInChildren(includeInactive, [&](GameObject& go) {
    for (const auto& c : go.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    return false;
  });
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parentPtr()) {
    GameObject* go = t->owner();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto found = go->GetComponent<T>()) return found;
  }
  return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
bool Component::TryGetComponent(Ref<T>& out) const {
  return gameObject_->TryGetComponent<T>(out);
}

namespace detail {
// Index of c among the components of its object that are T (for mapping a copy back).
template <class T>
Ref<T> MatchingComponent(const Ref<T>& original, const Ref<GameObject>& copyRoot) {
  if (!copyRoot) return {};
  GameObject* src = original->owner();
  auto all = src->GetComponents<T>();
  std::size_t index = 0;
  for (; index < all.size(); ++index)
    if (all[index] == original) break;
  auto mine = copyRoot->GetComponents<T>();
  return index < mine.size() ? mine[index] : Ref<T>{};
}
}  // namespace detail

template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Object::Instantiate(const Ref<T>& original) {
  return detail::MatchingComponent(original, Instantiate(original->gameObject()));
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldSpace) {
  return detail::MatchingComponent(original, Instantiate(original->gameObject(), parent, worldSpace));
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation) {
  return detail::MatchingComponent(original, Instantiate(original->gameObject(), position, rotation));
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                           const Ref<Transform>& parent) {
  return detail::MatchingComponent(original, Instantiate(original->gameObject(), position, rotation, parent));
}

template <class T>
Ref<T> Object::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : detail::AllObjects()) {
    if (go->IsTemplate()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if constexpr (std::is_same_v<T, GameObject>) {
      return Ref<T>(go);
    } else {
      for (const auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    }
  }
  return {};
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<Ref<T>> out;
  for (GameObject* go : detail::AllObjects()) {
    if (go->IsTemplate()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
  }
  return out;
}

}  // namespace engine
