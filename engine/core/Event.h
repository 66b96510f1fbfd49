#pragma once
// Events wired in content (persistent listeners: a target component and a registered
// method) and at run time. Invoke runs the persistent listeners first, then the runtime
// ones in add order, over a snapshot: a listener added during Invoke first runs next time.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;  // "Type.Method"
  const MethodInfo* info = nullptr;
  const TypeInfo* owner = nullptr;
  Argument argument;  // kind None passes the event's own argument when it has one
  void Invoke(const Argument* dynamicArg) const;
};

using ListenerId = std::uint64_t;

// The listeners wired in content, shared by every Event signature.
class PersistentEvent {
 public:
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

 protected:
  std::vector<PersistentCall> persistent_;
};

template <class... Args>
class Event : public PersistentEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) {
    ListenerId id = ++nextId_;
    listeners_.emplace_back(id, std::move(fn));
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    if (!persistent_.empty()) {
      Argument dynamicArg = MakeArgument(args...);
      auto calls = persistent_;
      for (const auto& c : calls) c.Invoke(sizeof...(Args) ? &dynamicArg : nullptr);
    }
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (const auto& l : snapshot) l.second(args...);
  }


 private:
  static Argument MakeArgument() { return {}; }
  template <class A>
  static Argument MakeArgument(const A& a) {
    Argument out;
    if constexpr (std::is_same_v<A, bool>) {
      out.kind = ArgKind::Bool;
      out.b = a;
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
      out.kind = ArgKind::Int;
      out.i = static_cast<long long>(a);
    } else if constexpr (std::is_floating_point_v<A>) {
      out.kind = ArgKind::Float;
      out.f = static_cast<float>(a);
    } else if constexpr (std::is_convertible_v<A, std::string>) {
      out.kind = ArgKind::String;
      out.s = a;
    } else if constexpr (requires { a.AsObject(); }) {
      out.kind = ArgKind::Object;
      out.object = Ref<Object>(a.AsObject());
    }
    return out;
  }
  template <class A, class B, class... Rest>
  static Argument MakeArgument(const A&, const B&, const Rest&...) {
    return {};
  }

  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 0;
};

// In content: {"listeners": [{"target": "path", "method": "Type.Method", "arg": value}]}.
// Events are never written to records.
struct PersistentEventCodec {
  static void Read(const Json& j, PersistentEvent& v, ReadContext& ctx);
  static Json Write(const PersistentEvent& v, WriteContext& ctx);
  static void Copy(const PersistentEvent& s, PersistentEvent& d, const CloneMap& map);
};

template <class... Args>
struct FieldCodec<Event<Args...>> : PersistentEventCodec {};

}  // namespace engine
