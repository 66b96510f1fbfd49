#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenSystem* Tween::System() const {
  // With no world running, every tween has ended: the handle acts as an empty one.
  World* w = id_ != 0 ? World::Find(nullptr) : nullptr;
  return w ? w->FindSystem<TweenSystem>() : nullptr;
}

TweenCore* Tween::Core() const {
  TweenSystem* s = System();
  return s ? s->Resolve(slot_, id_) : nullptr;
}

bool Tween::IsActive() const {
  TweenCore* c = Core();
  if (!c) return false;
  return !c->linked || ObjectRegistry::Resolve(c->target) != nullptr;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  System()->Kill(*Core(), complete);
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = Core()) c->ease = ease;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
  if (TweenCore* c = Core()) {
    c->target = target.handle();
    c->linked = static_cast<bool>(target);
  }
  return *this;
}

Tween& Tween::SetLink(const Ref<GameObject>& owner) { return SetTarget(Ref<Object>(owner)); }

void Tween::CompletionAwaiter::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, WaitKind::Until, 0, 0, [t = tween] { return !t.IsActive(); });
}

}  // namespace engine
