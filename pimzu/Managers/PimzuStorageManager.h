#pragma once
// The saved-data store: typed values under text tags in a few JSON files in the persistent
// data folder, one per PimzuStorageFilename ("Main_Data.pimzu"). A file is read at most once
// per run and kept as a list of records; every save rewrites the whole file, atomically.
//
// File form: {"target":[{"tag":"STAGE_NUM","data":"{\"target\":[3]}"}]}: a record's data is
// itself the JSON of a one-element list holding the value. UTF-8, no byte-order mark (one is
// accepted on reading), no line break.
//
// Unreadable files: Settings_Data whose content does not parse counts as empty, silently.
// Any other file whose content does not parse is moved aside to "<name>.pimzu.corrupt", the
// parse error reaches the first operation that loads it, and later operations see no
// records. A failure to read the file at all (permission, I/O) is not cached: the operation
// fails (reads of Settings_Data see no records) and the next one tries again, so the file is
// never overwritten by a save that could not read it.
//
// Main thread only.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/json/JsonRecord.h"
#include "pimzu/Managers/PimzuStorageFilename.h"
#include "pimzu/Utilities/Serialization.h"

class PimzuStorageManager {
 public:
  PimzuStorageManager() = default;

  static std::string ToPath(PimzuStorageFilename filename);
  // Whether the file is on disk; the cache is not consulted.
  static bool Exists(PimzuStorageFilename filename);
  static bool Exists(PimzuStorageFilename filename, const std::string& tag);

  // The first record with tag (exact, case-sensitive); KeyNotFoundException when none.
  template <class T>
  static T Load(PimzuStorageFilename filename, const std::string& tag) {
    auto list = ReadList(filename);
    const DataSet* record = FindDataSet(*list, tag);
    if (!record) throw engine::KeyNotFoundException("No record \"" + tag + "\" in " + ToString(filename) + ".");
    return record->Load<T>();
  }

  template <class T>
  static T LoadOrDefault(PimzuStorageFilename filename, const std::string& tag, T defaultValue) {
    return Exists(filename, tag) ? Load<T>(filename, tag) : std::move(defaultValue);
  }

  // Replaces the first record with tag in place, or appends one, then rewrites the file. A
  // value that cannot be written (non-finite float, invalid UTF-8) throws before anything
  // changes; a failed write throws std::system_error with the cache already updated.
  template <class T>
  static void Save(PimzuStorageFilename filename, const std::string& tag, const T& value) {
    DataSet record = DataSet::CreateInstance<T>(tag, value);
    auto list = WriteList(filename);
    if (DataSet* existing = FindDataSet(*list, tag)) existing->data = std::move(record.data);
    else list->push_back(std::move(record));
    SaveList(filename);
  }

  // Removes the first record with tag and rewrites the file; no write when there is none.
  static void Remove(PimzuStorageFilename filename, const std::string& tag);
  // Forgets every cached file; the next operation on a file reads it again.
  static void Reset();

  // Whole-file text, bypassing the cache (which is neither used nor changed).
  static std::string LoadRawString(PimzuStorageFilename filename);
  static void SaveRawString(PimzuStorageFilename filename, const std::string& str);

  // Text values in the stored preferences under "<file>?tag=<tag>", written at once.
  static void SaveBackup(PimzuStorageFilename filename, const std::string& tag, const std::string& value);
  static bool ExistsBackup(PimzuStorageFilename filename, const std::string& tag);
  static std::string LoadBackup(PimzuStorageFilename filename, const std::string& tag);
  // Save, ignoring its failure, then SaveBackup, whose failure reaches the caller.
  static void SaveAndBackup(PimzuStorageFilename filename, const std::string& tag, const std::string& value);

  // For an error caught around a store operation: a full disk shows an alert (the error's
  // text as title, getDiskFullMessage() as message) and returns; anything else is rethrown.
  static void IsDiskFull(const std::exception_ptr& ex, const std::function<std::string()>& getDiskFullMessage);
  static bool IsDiskFullCode(const std::error_code& code);

 protected:
  struct DataSet {
    static constexpr bool kRecord = true;
    std::string tag;
    std::string data;  // {"target":[value]}

    template <class T>
    static DataSet CreateInstance(const std::string& tag, const T& value) {
      DataSet record;
      record.Save<T>(tag, value);
      return record;
    }
    template <class T>
    void Save(const std::string& newTag, const T& value) {
      CheckTag(newTag);
      std::string text = engine::JsonRecord::ToJson(Serialization<T>(std::vector<T>{value}));
      tag = newTag;
      data = std::move(text);
    }
    template <class T>
    T Load() const {
      auto list = engine::JsonRecord::FromJson<Serialization<T>>(data).ToList();
      return engine::At(*list, 0);
    }
    static void Reflect(engine::TypeBuilder<DataSet>& t) { t.Field("tag", &DataSet::tag).Field("data", &DataSet::data); }
  };

 private:
  static void CheckTag(const std::string& tag);
  // The cached list, loaded first when needed (a read may get an uncached empty list).
  static std::shared_ptr<const std::vector<DataSet>> ReadList(PimzuStorageFilename filename);
  static std::shared_ptr<std::vector<DataSet>> WriteList(PimzuStorageFilename filename);
  static std::shared_ptr<std::vector<DataSet>> LoadList(PimzuStorageFilename filename, bool forWrite);
  static void SaveList(PimzuStorageFilename filename);
  // File name ("Main_Data") -> that file's records, for the whole process.
  static std::map<std::string, std::shared_ptr<std::vector<DataSet>>>& dataSetDictionary();
  // A plain return type: templates above call it before this point.
  template <class List>
  static decltype(&std::declval<List&>()[0]) FindDataSet(List& list, const std::string& tag) {
    for (auto& record : list)
      if (record.tag == tag) return &record;
    return nullptr;
  }
};
