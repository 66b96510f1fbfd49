#pragma once
// Stored preferences: a few values by key, kept as one JSON object file
// (preferences.json) in the persistent data folder. Changes are held in memory until Save,
// which replaces the file atomically; the runner also saves unsaved changes when the run
// ends. Keys are any text. Main thread only.
#include <string>

namespace engine {

class Preferences {
 public:
  // Values and keys must be valid UTF-8, floats finite; otherwise ArgumentException and
  // nothing changes.
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  // The fallback when the key is absent or holds another kind of value.
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes now; a failure throws std::system_error and the changes stay unsaved.
  static void Save();
  // Save when something changed since the last save; failures are logged.
  static void SaveIfChanged();
  // Drops the values in memory; the next call reads the file of the current data folder.
  static void Reload();
  static std::string Path();
};

}  // namespace engine
