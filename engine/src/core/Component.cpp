/*
 * Forwards identity, tag and message calls from a component to the game object that holds it, and
 * lets a behaviour report changes of its enabled flag to the world. The forwarding calls use the
 * owner pointer directly, so they need a component that is already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

Ref<GameObject> Component::gameObject() const { return Ref<GameObject>(gameObject_); }
Ref<Transform> Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::set_name(std::string name) { gameObject_->set_name(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
void Component::SendMessage(std::string_view method) const { gameObject_->SendMessage(method); }

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Without an owner the flag is just stored, since there is no world to tell.
  if (owner()) owner()->world().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && owner() && owner()->activeInHierarchy() && !owner()->IsTemplate();
}

}  // namespace engine

using engine::Behaviour;
using engine::Component;

ENGINE_TYPE(Component) {}
ENGINE_TYPE(Behaviour) { t.Base<Component>().Property("enabled", &Behaviour::enabled, &Behaviour::set_enabled); }
