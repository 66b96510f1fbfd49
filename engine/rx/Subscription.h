#pragma once
// A handle to a running stream subscription. Disposing it releases the source at once and
// stops every later value; AddTo ties it to a scene object or component, so it ends with
// that object's destruction without the owner keeping the handle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Component;
class GameObject;

namespace rx_detail {

// Shared by the handle, the source's sink and the lifetimes it is bound to.
class SubscriptionState {
 public:
  bool disposed() const { return disposed_; }
  // False once disposed or once any bound object is gone (which disposes it).
  bool Alive();
  void Dispose();
  // The source's release; runs at once when the subscription ended while connecting.
  void SetRelease(std::function<void()> release);
  void Bind(ObjectHandle lifetime);

 private:
  bool disposed_ = false;
  std::function<void()> release_;
  std::vector<ObjectHandle> lifetimes_;
};

}  // namespace rx_detail

class Subscription {
 public:
  // An empty handle: disposing it does nothing.
  Subscription() = default;
  explicit Subscription(std::shared_ptr<rx_detail::SubscriptionState> state) : state_(std::move(state)) {}

  // Idempotent; an empty handle is already disposed.
  void Dispose() const;
  bool IsDisposed() const;

  // Disposes the subscription when the object is destroyed (at once when it is already gone).
  Subscription AddTo(const Ref<GameObject>& gameObject) const;
  Subscription AddTo(const Ref<Component>& component) const;

 private:
  std::shared_ptr<rx_detail::SubscriptionState> state_;
};

}  // namespace engine
