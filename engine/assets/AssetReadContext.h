#pragma once
// Reading context for asset files of the content pack (not scene trees): problems name the
// source ("file" or "file: member") and the field; object paths are refused; asset
// references load by address. Also reads "file.json#member", one member of a JSON object
// file, the form the catalogue uses to put several assets in one file.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class AssetReadContext : public ReadContext {
 public:
  explicit AssetReadContext(std::string where) : where_(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& problem) const override;
  void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) override;
  Ref<Object> LoadAsset(const std::string& address, const std::type_info& type) override;
  bool AllowsObjectReferences() const override { return false; }
  const std::string& where() const { return where_; }

  // j[key] through the field codec of T, with field = key.
  template <class T>
  T Read(const Json& j, const char* key) {
    field = key;
    T v{};
    FieldCodec<T>::Read(j[key], v, *this);
    return v;
  }
  template <class T>
  T Optional(const Json& j, const char* key, T fallback) {
    return j.contains(key) ? Read<T>(j, key) : fallback;
  }
  template <class T>
  T Required(const Json& j, const char* key) {
    field = key;
    if (!j.contains(key)) Fail("missing");
    return Read<T>(j, key);
  }
  // Fails on a member not in known (and on anything but an object).
  void CheckKeys(const Json& j, std::initializer_list<const char*> known);

  // The JSON of "file" or "file#member". `where` becomes "file" or "file: member", with the
  // file relative to the content root when it lies inside it.
  static Json ReadSource(const std::string& file, std::string& where);
  // The name an asset gets when its file gives none: the member, else the file's stem.
  static std::string DefaultName(const std::string& file);

 private:
  std::string where_;
};

}  // namespace engine
