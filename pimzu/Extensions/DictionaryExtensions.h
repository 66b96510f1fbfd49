#pragma once
// Lookup with a default over maps (std::map, std::unordered_map and the like).

namespace DictionaryExtensions {

// The value stored under key, else defaultValue; the map is not changed.
template <class Map, class Key>
typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key,
                                       const typename Map::mapped_type& defaultValue) {
  const auto it = dict.find(key);
  return it != dict.end() ? it->second : defaultValue;
}

}  // namespace DictionaryExtensions
