#include "engine/rx/Subscription.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/rx/RxSystem.h"

namespace engine {

namespace rx_detail {

bool SubscriptionState::Alive() {
  if (disposed_) return false;
  for (ObjectHandle h : lifetimes_) {
    if (!ObjectRegistry::Resolve(h)) {
      Dispose();
      return false;
    }
  }
  return true;
}

void SubscriptionState::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  lifetimes_.clear();
  auto release = std::move(release_);
  release_ = nullptr;
  if (release) release();
}

void SubscriptionState::SetRelease(std::function<void()> release) {
  if (disposed_) {
    if (release) release();
    return;
  }
  release_ = std::move(release);
}

void SubscriptionState::Bind(ObjectHandle lifetime) { lifetimes_.push_back(lifetime); }

}  // namespace rx_detail

// Rides on an object that subscriptions were added to and disposes them when the object is
// destroyed, in the same step as its other components' destroy hooks. A copy of the object
// gets an empty one.
class RxLifetime final : public Component {
 public:
  void Hold(std::shared_ptr<rx_detail::SubscriptionState> state) {
    // Manually disposed subscriptions are dropped now and then, so the list stays bounded.
    if (held_.size() >= pruneAt_) {
      std::erase_if(held_, [](const auto& s) { return s->disposed(); });
      pruneAt_ = std::max<std::size_t>(16, held_.size() * 2);
    }
    held_.push_back(std::move(state));
  }

 protected:
  void EngineDestroy() override {
    auto held = std::move(held_);
    held_.clear();
    for (auto& s : held) s->Dispose();
  }

 private:
  std::vector<std::shared_ptr<rx_detail::SubscriptionState>> held_;
  std::size_t pruneAt_ = 16;
};

ENGINE_TYPE(RxLifetime) { t.Base<Component>(); }

namespace {

void Bind(const std::shared_ptr<rx_detail::SubscriptionState>& state, Object* target, GameObject* go) {
  if (!state || state->disposed()) return;
  if (!target || !go) {
    state->Dispose();
    return;
  }
  state->Bind(target->handle());
  Ref<RxLifetime> holder = go->GetComponent<RxLifetime>();
  if (!holder) holder = go->AddComponent<RxLifetime>();
  if (holder) holder->Hold(state);
  go->world().GetSystem<RxSystem>().Watch(state);
}

}  // namespace

void Subscription::Dispose() const {
  if (state_) state_->Dispose();
}

bool Subscription::IsDisposed() const { return !state_ || state_->disposed(); }

Subscription Subscription::AddTo(const Ref<GameObject>& gameObject) const {
  GameObject* go = gameObject.get();
  Bind(state_, go, go);
  return *this;
}

Subscription Subscription::AddTo(const Ref<Component>& component) const {
  Component* c = component.get();
  Bind(state_, c, c ? c->owner() : nullptr);
  return *this;
}

}  // namespace engine
