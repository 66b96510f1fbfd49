/*
 * Finds the content folder and parses JSON files. The root is worked out afresh on each call, so a
 * new override takes effect at the next lookup. Read and parse failures both leave as ContentError
 * with the file's path in front.
 */
#include "engine/assets/ContentPack.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeInfo.h"

#ifndef SANDGAME_CONTENT_DIR
#define SANDGAME_CONTENT_DIR "content"
#endif

namespace engine {

namespace {
std::filesystem::path& RootOverride() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

std::filesystem::path ContentPack::Root() {
  if (!RootOverride().empty()) return RootOverride();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("SANDGAME_CONTENT_DIR"); env && *env) return env;
  return SANDGAME_CONTENT_DIR;
}

// An empty path removes the override again.
void ContentPack::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

Json ContentPack::ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    // The last two arguments keep parse exceptions on and let the parser skip comments in the
    // file.
    return Json::parse(ss.str(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file.string() + ": " + e.what());
  }
}

}  // namespace engine
