/*
 * Supplies the error reporting, nested asset loading and JSON source lookup used while an asset
 * file is read. Problems surface as a ContentError that starts with the source and, if one is set,
 * the current field. A source name may end in "#member" to pick one member of a JSON file.
 */
#include "engine/assets/AssetReadContext.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"

namespace engine {

void AssetReadContext::Fail(const std::string& problem) const {
  throw ContentError(where_ + (field.empty() ? std::string() : ": " + field) + ": " + problem);
}

// Refused at once rather than deferred, so the callback is never run.
void AssetReadContext::DeferObject(const std::string&, std::function<void(GameObject*)>) {
  Fail("object references are not allowed here");
}

Ref<Object> AssetReadContext::LoadAsset(const std::string& address, const std::type_info& type) {
  Ref<Object> asset = Assets::Load(address, type);
  if (!asset) Fail("missing asset \"" + address + "\"");
  return asset;
}

void AssetReadContext::CheckKeys(const Json& j, std::initializer_list<const char*> known) {
  // Cleared so that a leftover field from an earlier read doesn't appear in these messages.
  field.clear();
  if (!j.is_object()) Fail("expected a JSON object, found " + detail::JsonKind(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Fail("unknown member \"" + it.key() + "\"");
  }
}

Json AssetReadContext::ReadSource(const std::string& file, std::string& where) {
  namespace fs = std::filesystem;
  fs::path path(file);
  std::string member;
  const auto hash = file.rfind('#');
  // The full name is tried as a file first, so a real file with '#' in its name wins. Otherwise
  // "a.json#walk" splits at the last '#' into path "a.json" and member "walk".
  if (hash != std::string::npos && !fs::exists(path)) {
    path = fs::path(file.substr(0, hash));
    member = file.substr(hash + 1);
  }
  std::error_code ec;
  fs::path shown = fs::relative(path, ContentPack::Root(), ec);
  // Messages show the path relative to the pack; a file outside it, whose relative path would
  // begin with "..", is shown by the path as given.
  if (ec || shown.empty() || shown.native().starts_with("..")) shown = path;
  where = shown.generic_string();
  Json j = ContentPack::ReadJsonFile(path);
  if (member.empty()) return j;
  if (!j.is_object() || !j.contains(member)) throw ContentError(where + ": no member \"" + member + "\"");
  where += ": " + member;
  return j[member];
}

std::string AssetReadContext::DefaultName(const std::string& file) {
  const auto hash = file.rfind('#');
  if (hash != std::string::npos && !std::filesystem::exists(file)) return file.substr(hash + 1);
  // With the same '#' rule as ReadSource, "x/a.json#walk" is named "walk" and "x/a.json" is named
  // "a".
  return std::filesystem::path(file).stem().string();
}

}  // namespace engine
