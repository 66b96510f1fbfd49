/*
 * Gives a test its own data folder by redirecting the application's global data path, with helpers
 * that read and write files there as raw bytes.
 */
#include "tests/support/TempDataDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/io/Preferences.h"

namespace testing_support {

TempDataDir::TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sandgame-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  engine::Application::SetPersistentDataPath(path_);
  engine::Preferences::Reload();
}

TempDataDir::~TempDataDir() {
  // Reloads while the data path still names this folder; the path is changed next and the files go
  // last.
  engine::Preferences::Reload();
  engine::Application::SetPersistentDataPath("");
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDataDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  // An empty file does not count as missing: it opens, and the result is an empty string.
  if (!in) return "<missing>";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void TempDataDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace testing_support
