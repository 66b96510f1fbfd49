#pragma once
// Calls a handler interface on an object's active, enabled components, each call inside
// the exception barrier; the hierarchy forms walk up to the nearest object that handles it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::ExecuteEvents {

template <class H>
bool IsValidHandler(Component& c) {
  if (!dynamic_cast<H*>(&c)) return false;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) return b->isActiveAndEnabled();
  return true;
}

template <class H>
bool CanHandle(const GameObject& go) {
  for (const auto& c : go.components())
    if (IsValidHandler<H>(*c)) return true;
  return false;
}

// Calls fn on each valid handler of go; true when there was one.
template <class H, class Fn>
bool Execute(const Ref<GameObject>& go, Fn&& fn) {
  GameObject* g = go.get();
  if (!g) return false;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : g->components())
    if (IsValidHandler<H>(*c)) handlers.emplace_back(c.get());
  for (auto& h : handlers) {
    Component* c = h.get();
    if (!c) continue;
    World::Guard([&] { fn(*dynamic_cast<H*>(c)); });
  }
  return !handlers.empty();
}

// The object itself or its nearest ancestor with a valid handler.
template <class H>
Ref<GameObject> GetEventHandler(const Ref<GameObject>& root) {
  GameObject* g = root.get();
  for (const Transform* t = g ? &g->transformRef() : nullptr; t; t = t->parentPtr())
    if (CanHandle<H>(*t->owner())) return Ref<GameObject>(t->owner());
  return {};
}

// Executes on the nearest object from root upward that handles it; returns that object.
template <class H, class Fn>
Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, Fn&& fn) {
  Ref<GameObject> target = GetEventHandler<H>(root);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace engine::ExecuteEvents
