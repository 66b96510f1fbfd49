#pragma once
// Record forms of a list and of a dictionary for the JSON record serialiser:
//   Serialization<T>       {"target":[...]}            (the saved-data store's envelope)
//   Serialization<K, V>    {"keys":[...],"values":[...]}
// Each wrapper holds its container by shared ownership, not by copy: changing the list after
// wrapping it changes what is written, and ToList / ToDictionary hand back the same object.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/text/Format.h"

template <class... Ts>
class Serialization;

template <class T>
class Serialization<T> {
 public:
  static constexpr bool kRecord = true;
  using List = std::vector<T>;

  Serialization() : target(std::make_shared<List>()) {}
  explicit Serialization(std::shared_ptr<List> list) : target(std::move(list)) {
    if (!target) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'target')");
  }
  explicit Serialization(List list) : target(std::make_shared<List>(std::move(list))) {}

  const std::shared_ptr<List>& ToList() const { return target; }

  static void Reflect(engine::TypeBuilder<Serialization>& t) {
    t.Property(
        "target", [](const Serialization& s) -> const List& { return *s.target; },
        [](Serialization& s, List list) { *s.target = std::move(list); });
  }

 private:
  std::shared_ptr<List> target;
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
 public:
  static constexpr bool kRecord = true;
  using Dictionary = std::map<TKey, TValue>;

  Serialization() : target(std::make_shared<Dictionary>()) {}
  explicit Serialization(std::shared_ptr<Dictionary> dictionary) : target(std::move(dictionary)) {
    if (!target) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'target')");
  }

  const std::shared_ptr<Dictionary>& ToDictionary() const { return target; }

  // Fresh key and value lists in the dictionary's own order, so keys[i] belongs to values[i].
  void OnBeforeSerialize() const {
    keys = std::vector<TKey>();
    values = std::vector<TValue>();
    keys.reserve(target->size());
    values.reserve(target->size());
    for (const auto& [key, value] : *target) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Pairs up to the shorter list; a repeated key throws there, keeping the pairs before it.
  void OnAfterDeserialize() {
    std::size_t n = std::min(keys.size(), values.size());
    target = std::make_shared<Dictionary>();
    for (std::size_t i = 0; i < n; ++i)
      if (!target->emplace(keys[i], values[i]).second) throw engine::ArgumentException(DuplicateKeyMessage(keys[i]));
  }

  static void Reflect(engine::TypeBuilder<Serialization>& t) {
    t.Field("keys", &Serialization::keys).Field("values", &Serialization::values);
  }

 private:
  static std::string DuplicateKeyMessage(const TKey& key) {
    std::string message = "An item with the same key has already been added.";
    if constexpr (std::is_arithmetic_v<TKey> || std::is_convertible_v<TKey, std::string>)
      message += engine::Format(" Key: {0}", key);
    return message;
  }

  mutable std::vector<TKey> keys;
  mutable std::vector<TValue> values;
  std::shared_ptr<Dictionary> target;
};
