#include "pimzu/Managers/PimzuStorageManager.h"

#include <cerrno>
#include <map>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/text/Format.h"
#include "engine/text/Utf16.h"
#include "pimzu/Plugins/NativeUtils.h"

namespace {

const char* const FileExtension = ".pimzu";

std::string BackupKey(PimzuStorageFilename filename, const std::string& tag) {
  return engine::Format("{0}?tag={1}", ToString(filename), tag);
}

}  // namespace

std::string PimzuStorageManager::ToPath(PimzuStorageFilename filename) {
  return engine::Application::persistentDataPath() + "/" + ToString(filename) + FileExtension;
}

bool PimzuStorageManager::Exists(PimzuStorageFilename filename) { return engine::File::Exists(ToPath(filename)); }

bool PimzuStorageManager::Exists(PimzuStorageFilename filename, const std::string& tag) {
  return FindDataSet(*ReadList(filename), tag) != nullptr;
}

void PimzuStorageManager::Remove(PimzuStorageFilename filename, const std::string& tag) {
  auto list = WriteList(filename);
  for (auto it = list->begin(); it != list->end(); ++it)
    if (it->tag == tag) {
      list->erase(it);
      SaveList(filename);
      return;
    }
}

void PimzuStorageManager::Reset() { dataSetDictionary().clear(); }

std::string PimzuStorageManager::LoadRawString(PimzuStorageFilename filename) {
  return engine::File::ReadAllText(ToPath(filename));
}

void PimzuStorageManager::SaveRawString(PimzuStorageFilename filename, const std::string& str) {
  if (!engine::Utf16::IsValidUtf8(str)) throw engine::ArgumentException("The text to save is not valid UTF-8.");
  engine::File::WriteAllText(ToPath(filename), str);
}

void PimzuStorageManager::SaveBackup(PimzuStorageFilename filename, const std::string& tag, const std::string& value) {
  engine::Preferences::SetString(BackupKey(filename, tag), value);
  engine::Preferences::Save();
}

bool PimzuStorageManager::ExistsBackup(PimzuStorageFilename filename, const std::string& tag) {
  return engine::Preferences::HasKey(BackupKey(filename, tag));
}

std::string PimzuStorageManager::LoadBackup(PimzuStorageFilename filename, const std::string& tag) {
  return engine::Preferences::GetString(BackupKey(filename, tag), "");
}

void PimzuStorageManager::SaveAndBackup(PimzuStorageFilename filename, const std::string& tag, const std::string& value) {
  try {
    Save<std::string>(filename, tag, value);
  } catch (...) {
    // The backup below keeps the value when the file cannot be written.
  }
  SaveBackup(filename, tag, value);
}

bool PimzuStorageManager::IsDiskFullCode(const std::error_code& code) {
  // errno values for the platform's own errors; other categories carry the Windows codes
  // ERROR_DISK_FULL (112) and ERROR_HANDLE_DISK_FULL (39) in their low word. The two
  // readings must not mix: errno 39 is "directory not empty".
  if (code.category() == std::generic_category() || code.category() == std::system_category())
    return code.value() == ENOSPC || code.value() == EDQUOT;
  int low = code.value() & 0xFFFF;
  return low == 112 || low == 39;
}

void PimzuStorageManager::IsDiskFull(const std::exception_ptr& ex, const std::function<std::string()>& getDiskFullMessage) {
  if (!ex) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'ex')");
  try {
    std::rethrow_exception(ex);
  } catch (const std::system_error& e) {
    if (IsDiskFullCode(e.code())) {
      if (!getDiskFullMessage) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'getDiskFullMessage')");
      NativeUtils::ShowAlert(e.what(), getDiskFullMessage());
      return;
    }
  } catch (...) {
  }
  std::rethrow_exception(ex);
}

void PimzuStorageManager::CheckTag(const std::string& tag) {
  if (!engine::Utf16::IsValidUtf8(tag)) throw engine::ArgumentException("The tag is not valid UTF-8.");
}

std::shared_ptr<const std::vector<PimzuStorageManager::DataSet>> PimzuStorageManager::ReadList(
    PimzuStorageFilename filename) {
  return LoadList(filename, false);
}

std::shared_ptr<std::vector<PimzuStorageManager::DataSet>> PimzuStorageManager::WriteList(PimzuStorageFilename filename) {
  return LoadList(filename, true);
}

std::shared_ptr<std::vector<PimzuStorageManager::DataSet>> PimzuStorageManager::LoadList(PimzuStorageFilename filename,
                                                                                          bool forWrite) {
  using List = std::vector<DataSet>;
  auto& cache = dataSetDictionary();
  const std::string key = ToString(filename);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  const std::string path = ToPath(filename);
  std::string text;
  try {
    if (!engine::File::Exists(path)) return cache[key] = std::make_shared<List>();
    text = engine::File::ReadAllText(path);
  } catch (const std::system_error&) {
    // Not about the content: cache nothing, so the next operation reads again and no save
    // replaces a file that could not be read. Settings reads fall back to the defaults.
    if (filename == PimzuStorageFilename::Settings_Data && !forWrite) return std::make_shared<List>();
    throw;
  }
  try {
    return cache[key] = engine::JsonRecord::FromJson<Serialization<DataSet>>(text).ToList();
  } catch (const std::exception&) {
    if (filename == PimzuStorageFilename::Settings_Data) return cache[key] = std::make_shared<List>();
    // Keep the unreadable file; this run's saves start a new one. When it cannot be moved,
    // nothing is cached and the file stays where it is, untouched.
    std::exception_ptr parseError = std::current_exception();
    try {
      engine::File::Move(path, path + ".corrupt");
      cache[key] = std::make_shared<List>();
    } catch (const std::system_error&) {
    }
    std::rethrow_exception(parseError);
  }
}

std::map<std::string, std::shared_ptr<std::vector<PimzuStorageManager::DataSet>>>& PimzuStorageManager::dataSetDictionary() {
  static std::map<std::string, std::shared_ptr<std::vector<DataSet>>> cache;
  return cache;
}

void PimzuStorageManager::SaveList(PimzuStorageFilename filename) {
  auto list = dataSetDictionary().at(ToString(filename));
  engine::File::WriteAllText(ToPath(filename), engine::JsonRecord::ToJson(Serialization<DataSet>(list)));
}
