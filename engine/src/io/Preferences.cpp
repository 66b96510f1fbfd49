/*
 * Keeps settings as one JSON object in memory, backed by preferences.json in the persistent data
 * folder. Getters and setters lock the shared store and reach the object through Values(), which
 * loads the file when needed. Changes only set the dirty flag; Save and SaveIfChanged write them
 * out.
 */
#include "engine/io/Preferences.h"

#include <cmath>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/io/File.h"
#include "engine/text/Utf16.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {

struct Store {
  std::mutex mutex;
  bool loaded = false;
  std::string path;  // the file the values came from
  Json values = Json::object();
  bool dirty = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string FilePath() { return Application::persistentDataPath() + "/preferences.json"; }

// Loads on first use, and again when the data folder has changed since (tests switch
// folders; unsaved values of the old folder are dropped).
Json& Values(Store& s) {
  std::string path = FilePath();
  if (s.loaded && s.path == path) return s.values;
  // Set before reading, so a missing or unreadable file counts as loaded and is not tried again on
  // each call.
  s.loaded = true;
  s.path = path;
  s.values = Json::object();
  s.dirty = false;
  if (!File::Exists(path)) return s.values;
  try {
    Json parsed = Json::parse(File::ReadAllText(path));
    if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
    s.values = std::move(parsed);
  } catch (const std::exception& e) {
    Debug::LogWarning("Preferences: " + path + " is unreadable, starting empty (" + e.what() + ")");
  }
  return s.values;
}

// The JSON library throws when it dumps invalid UTF-8, so one bad string let in here would make
// later saves fail.
void CheckText(const std::string& text, const char* what) {
  if (!Utf16::IsValidUtf8(text)) throw ArgumentException(std::string("Preferences: the ") + what + " is not valid UTF-8");
}

void Set(const std::string& key, Json value) {
  CheckText(key, "key");
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Json& values = Values(s);
  values[key] = std::move(value);
  s.dirty = true;
}

template <class Check>
const Json* Get(Store& s, const std::string& key, Check check) {
  // The returned pointer leads into the store, so the caller must hold the mutex for as long as it
  // uses it. A value of the wrong type is treated like a missing one.
  Json& values = Values(s);
  auto it = values.find(key);
  return it != values.end() && check(*it) ? &*it : nullptr;
}

// Writes the values to the file they came from.
void SaveLocked(Store& s) {
  File::WriteAllText(s.path, s.values.dump());
  // Reached only if the write succeeded; after a throw the values stay dirty and SaveIfChanged can
  // try again.
  s.dirty = false;
}

}  // namespace

void Preferences::SetString(const std::string& key, const std::string& value) {
  CheckText(value, "value");
  Set(key, value);
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetFloat(const std::string& key, float value) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) throw ArgumentException("Preferences: a float value must be finite");
  Set(key, detail::FloatForJson(value));
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  const Json* v = Get(s, key, [](const Json& j) { return j.is_string(); });
  return v ? v->get<std::string>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  const Json* v = Get(s, key, [](const Json& j) {
    // Unsigned values are tested first, since a huge one could turn negative as long long.
    // 3000000000 exceeds INT32_MAX and gives the fallback.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX);
    return j.is_number_integer() && j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
  });
  return v ? static_cast<int>(v->get<long long>()) : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Integers do not count: after SetInt(key, 3), GetFloat returns the fallback.
  const Json* v = Get(s, key, [](const Json& j) { return j.is_number_float(); });
  return v ? static_cast<float>(v->get<double>()) : fallback;
}

bool Preferences::HasKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return Values(s).contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Deleting an absent key causes no save.
  if (Values(s).erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Json& values = Values(s);
  if (!values.empty()) s.dirty = true;
  values = Json::object();
}

void Preferences::Save() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Makes sure the path is set and the stored values are loaded; otherwise a first call could
  // overwrite the file with an empty object. Write errors reach the caller here, while
  // SaveIfChanged logs them.
  Values(s);
  SaveLocked(s);
}

void Preferences::SaveIfChanged() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Does not go through Values(), which would drop unsaved changes if the data folder had changed;
  // they still go to their old file.
  if (!s.loaded || !s.dirty) return;
  try {
    SaveLocked(s);
  } catch (const std::exception& e) {
    Debug::LogError("Preferences: cannot save " + s.path + ": " + e.what());
  }
}

void Preferences::Reload() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Unsaved changes are dropped; the next access reads the file again.
  s.loaded = false;
  s.values = Json::object();
  s.dirty = false;
}

std::string Preferences::Path() { return FilePath(); }

}  // namespace engine
