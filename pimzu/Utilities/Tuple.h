#pragma once
// Immutable records of two, three or four values, shared by reference (a tuple handle may be
// null), with value equality and a hash. Tuple<>::Create makes one, Tuple<>::Unpack takes one
// apart into the caller's variables.
//
// Items may be values or nullable handles (raw pointers, std::shared_ptr, std::optional); a
// handle item that is null hashes as 0 and equals only another null item, a non-null handle
// item compares and hashes by what it points to when that type supports it.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/text/Format.h"

namespace TupleItem {

template <class T>
struct Handle : std::false_type {};
template <class T>
struct Handle<T*> : std::true_type {};
template <class T>
struct Handle<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct Handle<std::optional<T>> : std::true_type {};

template <class T>
bool IsNull(const T& x) {
  if constexpr (std::is_same_v<T, std::nullptr_t>)
    return true;
  else if constexpr (Handle<T>::value)
    return !x;
  else
    return false;
}

template <class T>
int HashOf(const T& x) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return 0;
  } else if constexpr (Handle<T>::value) {
    if (!x) return 0;
    using Pointee = std::remove_cvref_t<decltype(*x)>;
    if constexpr (requires { HashOf<Pointee>(*x); } && !std::is_void_v<Pointee>)
      return HashOf<Pointee>(*x);
    else
      return HashOf(static_cast<const void*>(&*x));
  } else if constexpr (requires { { x.GetHashCode() } -> std::convertible_to<int>; }) {
    return x.GetHashCode();
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    return static_cast<int>(x);
  } else {
    const std::uint64_t h = std::hash<T>{}(x);
    return static_cast<int>(static_cast<std::uint32_t>(h ^ (h >> 32)));
  }
}

// a is not null here.
template <class T>
bool Accepts(const T& a, const T& b) {
  if (IsNull(b)) return false;
  if constexpr (Handle<T>::value) {
    if constexpr (requires { { *a == *b } -> std::convertible_to<bool>; })
      return *a == *b;
    else
      return a == b;
  } else {
    return a == b;
  }
}

template <class T>
std::string Text(const T& x) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return "";
  } else if constexpr (Handle<T>::value) {
    if (!x) return "";
    return Text(*x);
  } else {
    return engine::Format("{0}", x);
  }
}

}  // namespace TupleItem

template <class... T>
class Tuple;

template <class... T>
  requires(sizeof...(T) >= 2 && sizeof...(T) <= 4)
class Tuple<T...> final {
 public:
  explicit Tuple(T... items) : items_(std::move(items)...) {}

  const auto& Item1() const { return std::get<0>(items_); }
  const auto& Item2() const { return std::get<1>(items_); }
  const auto& Item3() const
    requires(sizeof...(T) >= 3)
  {
    return std::get<2>(items_);
  }
  const auto& Item4() const
    requires(sizeof...(T) >= 4)
  {
    return std::get<3>(items_);
  }

  int GetHashCode() const {
    int h = 17;
    std::apply([&](const auto&... item) { ((h = engine::WrapAdd(engine::WrapMul(h, 23), TupleItem::HashOf(item))), ...); },
               items_);
    return h;
  }

  // Equality with an arbitrary object: true only for a tuple of exactly this class whose
  // items match.
  template <class U>
  bool Equals(const U& o) const {
    if constexpr (std::is_same_v<U, Tuple>)
      return AreEqual(this, &o);
    else if constexpr (std::is_same_v<U, std::shared_ptr<Tuple>> || std::is_same_v<U, std::shared_ptr<const Tuple>>)
      return AreEqual(this, o.get());
    else
      return false;
  }

  std::string ToString() const
    requires(sizeof...(T) == 2)
  {
    return engine::Format("Tuple({0}, {1})", TupleItem::Text(Item1()), TupleItem::Text(Item2()));
  }

  template <class F>
  void Unpack(F&& unpackerDelegate) const {
    std::apply([&](const auto&... item) { std::forward<F>(unpackerDelegate)(item...); }, items_);
  }

  // Null handles are equal only to each other. Every position is checked for a null on the
  // left against a non-null on the right before any item is compared.
  static bool AreEqual(const Tuple* a, const Tuple* b) {
    if (a == nullptr || b == nullptr) return a == nullptr && b == nullptr;
    bool nullMismatch = false;
    ForEachPair(*a, *b, [&](const auto& x, const auto& y) {
      if (TupleItem::IsNull(x) && !TupleItem::IsNull(y)) nullMismatch = true;
      return true;
    });
    if (nullMismatch) return false;
    bool equal = true;
    ForEachPair(*a, *b, [&](const auto& x, const auto& y) {
      const bool match = (TupleItem::IsNull(x) && TupleItem::IsNull(y)) || (!TupleItem::IsNull(x) && TupleItem::Accepts(x, y));
      if (!match) equal = false;
      return match;
    });
    return equal;
  }

  friend bool operator==(const std::shared_ptr<Tuple>& a, const std::shared_ptr<Tuple>& b) { return AreEqual(a.get(), b.get()); }
  friend bool operator!=(const std::shared_ptr<Tuple>& a, const std::shared_ptr<Tuple>& b) { return !AreEqual(a.get(), b.get()); }
  friend bool operator==(const Tuple& a, const Tuple& b) { return AreEqual(&a, &b); }
  friend bool operator!=(const Tuple& a, const Tuple& b) { return !AreEqual(&a, &b); }

 private:
  // Calls f on the items of each position in order until it returns false.
  template <class F>
  static void ForEachPair(const Tuple& a, const Tuple& b, F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (f(std::get<I>(a.items_), std::get<I>(b.items_)) && ...);
    }(std::index_sequence_for<T...>{});
  }

  std::tuple<T...> items_;
};

// The factory and the unpacking functions.
template <>
class Tuple<> final {
 public:
  Tuple() = delete;

  template <class T1, class T2>
  static std::shared_ptr<Tuple<T1, T2>> Create(T1 item1, T2 second) {
    return std::make_shared<Tuple<T1, T2>>(std::move(item1), std::move(second));
  }
  template <class T1, class T2, class T3>
  static std::shared_ptr<Tuple<T1, T2, T3>> Create(T1 item1, T2 second, T3 third) {
    return std::make_shared<Tuple<T1, T2, T3>>(std::move(item1), std::move(second), std::move(third));
  }
  template <class T1, class T2, class T3, class T4>
  static std::shared_ptr<Tuple<T1, T2, T3, T4>> Create(T1 item1, T2 second, T3 third, T4 fourth) {
    return std::make_shared<Tuple<T1, T2, T3, T4>>(std::move(item1), std::move(second), std::move(third),
                                                   std::move(fourth));
  }

  template <class... T, class... R>
    requires(sizeof...(T) == sizeof...(R))
  static void Unpack(const std::shared_ptr<Tuple<T...>>& tuple, R&... refs) {
    if (!tuple) throw engine::ArgumentNullException("tuple");
    tuple->Unpack([&](const auto&... item) { ((refs = item), ...); });
  }
};
