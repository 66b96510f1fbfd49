#pragma once
// Liveness handles. A Ref names an object by slot and generation; it turns false once the
// object is destroyed, and `->` on a dead or empty Ref throws NullReferenceException, so a
// call through a destroyed reference fails the same way as one through an empty one.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

struct ObjectHandle {
  std::uint32_t index = 0;  // 0 is the empty handle
  std::uint32_t generation = 0;
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
  explicit operator bool() const { return index != 0; }
};

// Process-wide slot table; main thread only.
class ObjectRegistry {
 public:
  static ObjectHandle Register(Object* object);
  static void Unregister(ObjectHandle handle);
  static Object* Resolve(ObjectHandle handle) noexcept;
  static std::size_t LiveCount();
};

[[noreturn]] void ThrowNullReference();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object);  // NOLINT(google-explicit-constructor): defined below, needs Object
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT(google-explicit-constructor)

  T* get() const noexcept { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
  T* operator->() const {
    T* p = get();
    if (!p) ThrowNullReference();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const noexcept { return get() != nullptr; }

  // Empty when the object is of another type (or dead).
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  ObjectHandle handle() const { return handle_; }
  void Reset() { handle_ = {}; }

  // Refs compare the objects they resolve to: a destroyed object equals none (and every
  // dead or empty Ref equals every other). Unhashable for that reason: a handle hash could
  // not agree with it.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(AsObject()) == static_cast<const void*>(other.AsObject());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  Object* AsObject() const noexcept { return ObjectRegistry::Resolve(handle_); }

 private:
  ObjectHandle handle_{};
};

}  // namespace engine
