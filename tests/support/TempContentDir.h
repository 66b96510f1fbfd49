#pragma once
// A content pack in a fresh temporary folder for one test: made the content root (the asset
// cache starts empty) and removed afterwards. Start empty, or from a copy of a real pack
// that the test then breaks file by file.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace testing_support {

class TempContentDir {
 public:
  // An empty pack, or a copy of the pack in `from`.
  TempContentDir();
  explicit TempContentDir(const std::filesystem::path& from);
  ~TempContentDir();
  TempContentDir(const TempContentDir&) = delete;
  TempContentDir& operator=(const TempContentDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file of the pack (folders created as needed).
  void Write(const std::string& relative, const std::string& text) const;
  // Reads a JSON file of the pack, lets `edit` change it and writes it back.
  void Edit(const std::string& relative, const std::function<void(engine::Json&)>& edit) const;

  // The real pack the build was configured with.
  static std::filesystem::path DefaultPack();

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
