#pragma once
// A stream of values. An Observable is a recipe: each Subscribe connects a fresh chain of
// operators to the source, so operator state (a skip count, the last distinct value) is per
// subscription. Sources deliver on the main thread inside the frame phase that drives them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/rx/Subscription.h"

namespace engine {

// The value of a stream that carries no data (a click, a finished preload).
struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
class Observable {
 public:
  using value_type = T;
  using Sink = std::function<void(const T&)>;
  using Release = std::function<void()>;
  // Attaches a sink to the source and returns what detaches it. A source keeps the one sink
  // it was given (operators keep their state in it) and never calls it after the release;
  // the release may run at any time, also from inside the sink, and at most once.
  using Connect = std::function<Release(Sink)>;

  // A stream that never yields.
  Observable() = default;
  explicit Observable(Connect connect) : connect_(std::make_shared<const Connect>(std::move(connect))) {}

  // onNext runs for every value until the subscription is disposed or a lifetime it was
  // added to ends. A subscriber's exception is logged by the source, which goes on.
  Subscription Subscribe(std::function<void(const T&)> onNext) const {
    if (!onNext) throw ArgumentNullException("Value cannot be null. (Parameter 'onNext')");
    auto state = std::make_shared<rx_detail::SubscriptionState>();
    if (!connect_) return Subscription(state);
    Release release = (*connect_)([state, onNext = std::move(onNext)](const T& value) {
      if (state->Alive()) onNext(value);
    });
    state->SetRelease(std::move(release));
    return Subscription(state);
  }

  // Each value mapped through selector.
  template <class F>
  auto Select(F selector) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    auto source = connect_;
    if (!source) return Observable<U>();
    return Observable<U>([source, selector = std::move(selector)](typename Observable<U>::Sink sink) {
      return (*source)([selector, sink = std::move(sink)](const T& value) mutable { sink(selector(value)); });
    });
  }

  // Drops the first count values of each subscription.
  Observable Skip(int count) const {
    if (count < 0)
      throw ArgumentOutOfRangeException("Non-negative number required. (Parameter 'count')");
    auto source = connect_;
    if (!source || count == 0) return *this;
    return Observable([source, count](Sink sink) {
      return (*source)([remaining = count, sink = std::move(sink)](const T& value) mutable {
        if (remaining > 0) {
          --remaining;
          return;
        }
        sink(value);
      });
    });
  }

  // Passes a value on only when it differs from the previous one (the first always passes).
  // Floating-point NaN equals NaN here, so a run of NaNs passes only the first.
  Observable DistinctUntilChanged() const {
    auto source = connect_;
    if (!source) return *this;
    return Observable([source](Sink sink) {
      return (*source)([last = std::optional<T>(), sink = std::move(sink)](const T& value) mutable {
        if (last && Same(*last, value)) return;
        last = value;
        sink(value);
      });
    });
  }

 private:
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (a != a && b != b) return true;
    }
    return a == b;
  }

  std::shared_ptr<const Connect> connect_;
};

}  // namespace engine
