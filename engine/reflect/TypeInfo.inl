#pragma once
// Method registration: wraps a member function as an invoker over an Argument.
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const Argument& a) { return static_cast<int>(a.i); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const Argument& a) { return a.f; }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const Argument& a) { return a.b; }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& Get(const Argument& a) { return a.s; }
};
template <class T>
struct ArgTraits<Ref<T>> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Ref<T> Get(const Argument& a) { return a.object.template As<T>(); }
};
}  // namespace detail

template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(std::string name, void (C::*method)()) {
  MethodInfo m;
  m.name = std::move(name);
  m.arg = ArgKind::None;
  m.invoke = [method](void* self, const Argument&) { (static_cast<C*>(self)->*method)(); };
  info_.methods.push_back(std::move(m));
  return *this;
}

template <class C>
template <class A>
TypeBuilder<C>& TypeBuilder<C>::Method(std::string name, void (C::*method)(A)) {
  using Arg = std::decay_t<A>;
  MethodInfo m;
  m.name = std::move(name);
  m.arg = detail::ArgTraits<Arg>::kind;
  m.invoke = [method](void* self, const Argument& a) { (static_cast<C*>(self)->*method)(detail::ArgTraits<Arg>::Get(a)); };
  info_.methods.push_back(std::move(m));
  return *this;
}

}  // namespace engine
