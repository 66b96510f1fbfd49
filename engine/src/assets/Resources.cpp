/*
 * Turns a caller's resource path into a loaded asset. The path is first normalised as text, then
 * tried with the extension of each file kind known for the requested type, and a file that exists
 * must also resolve to a place inside the resources folder before it is loaded. Refusals are
 * logged and give an empty Ref; a path that simply matches no file gives an empty Ref in silence.
 */
#include "engine/assets/Resources.h"

#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/base/Debug.h"

namespace engine {

namespace {

// The path with "." and empty segments dropped, or "" (logged) when it is refused.
std::string Normalise(const std::string& path) {
  auto refuse = [&](const char* why) {
    std::string shown;
    for (char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    Debug::LogError("Resources.Load: \"" + shown + "\" " + why);
    return std::string();
  };
  if (path.find('\0') != std::string::npos) return refuse("contains NUL");
  if (path.find('\\') != std::string::npos) return refuse("contains a backslash");
  if (!path.empty() && path.front() == '/') return refuse("is absolute");
  std::string out;
  std::size_t at = 0;
  // The bound is inclusive so that the piece after the last slash is handled too. "a//./b/" yields
  // the parts "a", "", ".", "b" and "", and comes out as "a/b". ".." is refused wherever it
  // stands, even in "a/../b".
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(at, slash - at);
    if (part == "..") return refuse("leaves the resources folder");
    if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
    at = slash + 1;
  }
  if (out.empty()) return refuse("names no file");
  return out;
}

// Whether the file, with links resolved, lies inside the root.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
  std::error_code ec;
  const auto f = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const auto r = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  auto fi = f.begin();
  // Compares whole path components, not characters, so a sibling folder "resources2" does not pass
  // as lying inside "resources".
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi)
    if (fi == f.end() || *fi != *ri) return false;
  return true;
}

}  // namespace

std::filesystem::path Resources::Root() { return ContentPack::Root() / "resources"; }

Ref<Object> Resources::Load(const std::string& path, const std::type_info& type) {
  const std::string normal = Normalise(path);
  if (normal.empty()) return {};
  const auto root = Root();
  for (const auto& [typeName, extension] : Assets::FileKinds(type)) {
    const auto file = root / (normal + extension);
    std::error_code ec;
    // The error_code overload does not throw: a file that cannot be examined counts as absent and
    // the next extension is tried.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (!Inside(file, root)) {
      Debug::LogError("Resources.Load: \"" + path + "\" leads outside the resources folder");
      return {};
    }
    // Templates are named relative to the pack, as the content loader reports them.
    const std::string given = typeName == "GameObject" ? "resources/" + normal + extension : file.string();
    // The key is built from the normalised path, so "a//b" and "a/b" share one. An empty result
    // moves on to the next kind.
    Ref<Object> asset = Assets::LoadFile("resources:" + typeName + ":" + normal + extension, typeName, given, type);
    if (asset) return asset;
  }
  return {};
}

}  // namespace engine
