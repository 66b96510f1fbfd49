#pragma once
// Where the content pack lives and how its JSON files are read: comments are allowed, and
// a file that cannot be read or parsed is a ContentError naming it.
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentPack {
 public:
  // SetRoot's folder, else SANDGAME_CONTENT_DIR, else the pack the build was configured with.
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);
  static nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& file);
};

}  // namespace engine
