#include "pimzu/Managers/LocalCacheManager.h"

bool LocalCacheManager::Exists(const std::string& tag) { return dictionary().contains(tag); }

bool LocalCacheManager::Remove(const std::string& tag) { return dictionary().erase(tag) > 0; }

void LocalCacheManager::Clear() { dictionary().clear(); }

std::unordered_map<std::string, LocalCacheManager::Entry>& LocalCacheManager::dictionary() {
  static std::unordered_map<std::string, Entry> values;
  return values;
}

const LocalCacheManager::Entry& LocalCacheManager::Find(const std::string& tag) {
  auto it = dictionary().find(tag);
  if (it == dictionary().end())
    throw engine::KeyNotFoundException("The given key '" + tag + "' was not present in the dictionary.");
  return it->second;
}
