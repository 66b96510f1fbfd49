/*
 * Builds game objects out of components, finds them by name or path, switches them on and off and
 * sends them messages by method name. The constructor puts a transform in the first component slot
 * and a replacement transform takes over that slot, while other components are appended behind it.
 * Adding a component goes through its type information, which supplies the factory, the duplicate
 * rule and the required types, and ends with the world being told.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

const std::vector<GameObject*>& detail::AllObjects() { return World::Require().objects(); }

GameObject::GameObject(World& world, std::string name, Residence residence) : world_(&world), residence_(residence) {
  name_ = std::move(name);
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go first, newest first, while the object is still whole.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

Ref<GameObject> GameObject::Create(std::string name) { return World::Require().CreateGameObject(std::move(name)); }

Ref<Transform> GameObject::transform() const { return Ref<Transform>(transform_); }

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Transform* p = transform_->parentPtr();
  // Effective activity needs both the own flag and an active parent. Setting the flag under an
  // inactive parent therefore changes activeSelf_ but calls neither world handler.
  bool nowActive = value && (!p || p->owner()->activeInHierarchy());
  if (nowActive == activeInHierarchy_) return;
  if (nowActive) world_->OnActivated(*this);
  else world_->OnDeactivated(*this);
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  // The plain Transform is refused because the constructor has already made one; types derived
  // from it go to ReplaceTransform instead.
  if (!type.create || !type.isComponent || type.type == typeid(Transform))
    throw ArgumentException("AddComponent: " + type.name + " is not a component that can be created");
  if (type.IsA(typeid(Transform))) return Ref<Component>(ReplaceTransform(type));
  if (type.disallowMultiple) {
    for (const auto& c : components_) {
      const TypeInfo* info = TypeInfo::Of(*c);
      // An existing component of a derived type counts as a duplicate too.
      if (info && info->IsA(type.type)) {
        Debug::LogError("The component " + type.name + " can't be added because " + name_ +
                        " already contains the same component.");
        return {};
      }
    }
  }
  // Requirements are inherited: a UI image needs the rectangle its graphic base asks for.
  std::vector<std::type_index> requirements;
  for (const TypeInfo* t = &type; t; t = t->Base())
    requirements.insert(requirements.end(), t->required.begin(), t->required.end());
  for (auto required : requirements) {
    // Worked out afresh for each requirement, because adding an earlier one may have brought this
    // one along.
    bool present = false;
    for (const auto& c : components_) {
      const Component& component = *c;
      const TypeInfo* info = TypeInfo::Of(component);
      // The typeid test also matches a component whose own type has no registered info.
      if ((info && info->IsA(required)) || std::type_index(typeid(component)) == required) present = true;
    }
    if (present) continue;
    const TypeInfo* need = TypeInfo::Find(required);
    if (!need) throw InvalidOperationException("required component type is not registered");
    // The recursion brings in the requirement's own requirements first, so a component is attached
    // after everything it asks for.
    AddComponent(*need);
  }
  auto object = type.create();
  // Ownership is loose between release and the unique_ptr on the next line. The static cast relies
  // on the isComponent check at the top.
  auto* component = static_cast<Component*>(static_cast<Object*>(object.release()));
  return Ref<Component>(AttachComponent(std::unique_ptr<Component>(component), &type));
}

Transform* GameObject::ReplaceTransform(const TypeInfo& type) {
  // A kind of transform (the UI's rectangle) takes the place of the plain one, keeping the
  // pose and the place in the hierarchy; an object never holds two.
  if (const TypeInfo* have = TypeInfo::Of(*transform_); have && have->IsA(type.type)) return transform_;
  std::unique_ptr<Object> made = type.create();
  // The pointer made keeps ownership until the cast has succeeded, so the throw below does not
  // leak the object.
  auto* raw = dynamic_cast<Transform*>(made.get());
  if (!raw) throw InvalidOperationException("AddComponent: " + type.name + " did not create a transform");
  made.release();
  std::unique_ptr<Transform> next(raw);
  Transform* old = transform_;
  next->gameObject_ = this;
  next->parent_ = old->parent_;
  next->children_ = old->children_;
  next->localPosition_ = old->localPosition_;
  next->localRotation_ = old->localRotation_;
  next->localScale_ = old->localScale_;
  // Replacing in place keeps the sibling order.
  if (Transform* p = old->parent_) std::replace(p->children_.begin(), p->children_.end(), old, next.get());
  for (Transform* c : next->children_) c->parent_ = next.get();
  // The old transform is destroyed by the assignment to components_.front(). By then no parent or
  // child points to it, and it points to none of them.
  old->parent_ = nullptr;
  old->children_.clear();
  transform_ = next.get();
  components_.front() = std::move(next);
  transform_->MarkChanged();
  transform_->OnParentChanged(true);
  world_->ComponentAdded(*transform_, &type);
  return transform_;
}

// Owner and list entry are set before the world is told, so code that runs from ComponentAdded
// finds the component in place.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->ComponentAdded(*raw, type ? type : TypeInfo::Of(*raw));
  return raw;
}

Ref<GameObject> GameObject::Find(std::string_view name) {
  // Active objects only, by name or by a path from a root.
  World& w = World::Require();
  bool isPath = name.find('/') != std::string_view::npos;
  for (GameObject* go : w.objects()) {
    if (go->IsTemplate() || !go->activeInHierarchy()) continue;
    if (!isPath) {
      if (go->name() == name) return Ref<GameObject>(go);
      continue;
    }
    if (go->transform_->parentPtr()) continue;
    // For "/Root/Arm/Hand" the leading slash is dropped, an active root named Root is matched, and
    // "Arm/Hand" goes to Transform::Find. If that fails, the search moves on to the next root of
    // the same name. The name holds a slash here, so front() has a character to read.
    std::string_view rest = name;
    if (rest.front() == '/') rest.remove_prefix(1);
    auto slash = rest.find('/');
    if (rest.substr(0, slash) != go->name()) continue;
    if (slash == std::string_view::npos) return Ref<GameObject>(go);
    if (auto t = go->transform_->Find(rest.substr(slash + 1)); t && t->owner()->activeInHierarchy())
      return t->gameObject();
  }
  return {};
}

void GameObject::SendMessage(std::string_view method) const { SendMessage(method, {}); }

void GameObject::SendMessage(std::string_view method, std::string_view argument) const {
  bool received = false;
  auto snapshot = std::vector<Ref<Component>>();
  // The list is copied as refs because a called method may add or destroy components; a ref that
  // no longer resolves is skipped below.
  for (const auto& c : components_) snapshot.emplace_back(c.get());
  for (auto& ref : snapshot) {
    Component* c = ref.get();
    if (!c) continue;
    const TypeInfo* info = TypeInfo::Of(*c);
    const TypeInfo* owner = nullptr;
    const MethodInfo* m = info ? info->FindMethod(method, &owner) : nullptr;
    if (!m) continue;
    // Only behaviours are filtered by activity; other components get the message even on an
    // inactive object.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    received = true;
    Argument arg;
    // The text reaches only methods that take a string. A method with another argument kind is
    // called with an empty Argument.
    if (m->arg == ArgKind::String) {
      arg.kind = ArgKind::String;
      arg.s = std::string(argument);
    }
    World::Guard([&] { m->invoke(owner->upcast(c), arg); });
  }
  if (!received) Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}

}  // namespace engine

namespace engine::detail {

// Returns the first match in component order, accepting the exact type or a registered descendant.
// A request for Transform still succeeds when the held transform's type info does not lead to
// Transform.
Ref<Component> ComponentOn(GameObject* go, std::type_index type) {
  if (!go) return {};
  for (const auto& c : go->components()) {
    const Component& component = *c;
    if (std::type_index(typeid(component)) == type) return Ref<Component>(c.get());
    if (auto* info = TypeInfo::Of(*c); info && info->IsA(type)) return Ref<Component>(c.get());
  }
  if (type == typeid(Transform)) return Ref<Component>(&go->transformRef());
  return {};
}

}  // namespace engine::detail
