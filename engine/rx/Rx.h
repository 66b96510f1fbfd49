#pragma once
// Stream sources: per-frame streams, a repeating timer on scaled time, and events. Each
// value reaches its subscriber inside the exception barrier: a throwing subscriber (or
// selector) is logged as "<Type>: <message>" and the source goes on with the next one.
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/core/World.h"
#include "engine/rx/Observable.h"

namespace engine::Rx {

// Once per frame after the Update calls (with the tweens), counting 0, 1, 2, ... per
// subscription. A subscription made before that point of a frame yields in the same frame.
Observable<std::int64_t> EveryUpdate();

// Once per frame after the LateUpdate calls, while the host's object is active in the
// hierarchy; ends when the host is destroyed. Counts the values it yielded, from 0.
// An empty or dead host throws ArgumentNullException.
Observable<std::int64_t> EveryLateUpdate(const Ref<Component>& host);
Observable<std::int64_t> EveryLateUpdate(const Ref<GameObject>& host);

// Every period of scaled time from the subscription (at most one value per frame), counting
// from 0. A period of zero or less logs an error once and never yields.
Observable<std::int64_t> Interval(TimeSpan period);

namespace detail {
template <class... Args>
struct EventValue {
  static_assert(sizeof...(Args) <= 1, "a stream carries one value per event");
};
template <>
struct EventValue<> {
  using type = Unit;
};
template <class A>
struct EventValue<A> {
  using type = std::decay_t<A>;
};
}  // namespace detail

// One value per Invoke of the event, after the listeners that were there first (the
// persistent, content-wired ones always come first). owner is the object that holds the
// event: once it is gone the stream is over and disposing touches nothing. Without an
// owner the event must outlive every subscription.
template <class... Args>
Observable<typename detail::EventValue<Args...>::type> FromEvent(Event<Args...>& event, const Ref<Object>& owner = {}) {
  using T = typename detail::EventValue<Args...>::type;
  Event<Args...>* target = &event;
  const bool owned = static_cast<bool>(owner);
  const ObjectHandle ownerHandle = owner.handle();
  return Observable<T>([target, owned, ownerHandle](typename Observable<T>::Sink sink) -> std::function<void()> {
    if (owned && !ObjectRegistry::Resolve(ownerHandle)) return {};
    // Shared, so the event's snapshot during Invoke calls the same sink.
    auto shared = std::make_shared<typename Observable<T>::Sink>(std::move(sink));
    ListenerId id = target->AddListener([shared](Args... args) {
      World::Guard([&] {
        if constexpr (sizeof...(Args) == 0) {
          (*shared)(Unit{});
        } else {
          (*shared)(args...);
        }
      });
    });
    return [target, owned, ownerHandle, id] {
      if (!owned || ObjectRegistry::Resolve(ownerHandle)) target->RemoveListener(id);
    };
  });
}

}  // namespace engine::Rx
