/*
 * Creates a temporary pack folder, points the global content root at it and undoes both on
 * destruction. The root and the asset cache are shared by the whole process, so keep one of these
 * objects alive at a time: the first one destroyed clears the root for any other.
 */
#include "tests/support/TempContentDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/reflect/FieldCodec.h"

namespace testing_support {

namespace fs = std::filesystem;

TempContentDir::TempContentDir() {
  // mkdtemp replaces the six X characters in place, so the pattern must be writable and holds the
  // real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "sandgame-content-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  engine::ContentPack::SetRoot(path_);
  engine::Assets::Reset();
}

// The delegated constructor completes the object first, so if the copy throws, the destructor
// still runs and removes the folder.
TempContentDir::TempContentDir(const fs::path& from) : TempContentDir() {
  fs::copy(from, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TempContentDir::~TempContentDir() {
  engine::ContentPack::SetRoot({});
  engine::Assets::Reset();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempContentDir::Write(const std::string& relative, const std::string& text) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

void TempContentDir::Edit(const std::string& relative, const std::function<void(engine::Json&)>& edit) const {
  engine::Json j = engine::ContentPack::ReadJsonFile(path_ / relative);
  edit(j);
  Write(relative, j.dump(2));
}

fs::path TempContentDir::DefaultPack() {
  // SANDGAME_CONTENT_DIR as CTest sets it, else the configured pack; any override stays.
  const fs::path current = engine::ContentPack::Root();
  engine::ContentPack::SetRoot({});
  fs::path pack = engine::ContentPack::Root();
  engine::ContentPack::SetRoot(current);
  return pack;
}

}  // namespace testing_support
