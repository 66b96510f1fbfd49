#pragma once
// Values under text tags, kept in memory for the rest of the process and never saved: what
// a component leaves for later instances of itself or for other components.
//
// A value keeps its exact type: an int reads back only as int (not float or long). Object
// values may be read as a base type: std::shared_ptr<U> as std::shared_ptr<Base>, and
// engine::Ref<U> as the Ref of any type the object is.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/core/Object.h"
#include "engine/base/Ref.h"

class LocalCacheManager {
 public:
  LocalCacheManager() = delete;

  // Replaces any earlier value under tag.
  template <class T>
  static void Save(const std::string& tag, T value) {
    Entry entry;
    if constexpr (IsSharedPtr<T>::value) {
      entry.owner = value;
      entry.throwPointer = [p = value.get()] { throw p; };
    } else if constexpr (IsRef<T>::value) {
      entry.object = engine::Ref<engine::Object>(value);
      entry.isObject = true;
    }
    entry.value = std::move(value);
    dictionary()[tag] = std::move(entry);
  }

  static bool Exists(const std::string& tag);

  // KeyNotFoundException when tag is absent, InvalidCastException when the value is not a T.
  template <class T>
  static T Load(const std::string& tag) {
    const Entry& e = Find(tag);
    if (const T* exact = std::any_cast<T>(&e.value)) return *exact;
    if constexpr (IsSharedPtr<T>::value) {
      using Base = typename T::element_type;
      if (e.throwPointer) {
        try {
          e.throwPointer();
        } catch (Base* p) {
          return T(e.owner, p);  // shares ownership with the stored pointer
        } catch (...) {
        }
      }
    } else if constexpr (IsRef<T>::value) {
      using Base = typename IsRef<T>::Target;
      if (e.isObject) {
        if (!e.object) return T();  // a destroyed or empty object reads as none, as null does
        if (T cast = e.object.template As<Base>()) return cast;
      }
    }
    throw engine::InvalidCastException("Specified cast is not valid.");
  }

  template <class T>
  static T Load(const std::string& tag, T defaultValue) {
    return Exists(tag) ? Load<T>(tag) : std::move(defaultValue);
  }

  // True when a value was removed.
  static bool Remove(const std::string& tag);
  static void Clear();

 private:
  struct Entry {
    std::any value;
    std::shared_ptr<const void> owner;
    std::function<void()> throwPointer;  // throws the stored raw pointer, caught as a base
    engine::Ref<engine::Object> object;
    bool isObject = false;
  };

  template <class T>
  struct IsSharedPtr : std::false_type {};
  template <class U>
  struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
  template <class T>
  struct IsRef : std::false_type {};
  template <class U>
  struct IsRef<engine::Ref<U>> : std::true_type {
    using Target = U;
  };

  static std::unordered_map<std::string, Entry>& dictionary();
  static const Entry& Find(const std::string& tag);
};
