#pragma once
// Assets by address: the content pack's catalogue (content/catalog.json) maps an address
// (and, where an entry gives one, an AssetReference GUID) to a type and a file. Loaded assets
// are shared and counted: each completed load handle holds one reference until it is
// released, and the asset itself stays loaded for the run, so whatever a caller kept of it
// stays valid after every handle is gone. A handle may be bound to a scene object and is
// then released when that object is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class Assets {
 public:
  // The asset at the address (or GUID), or none with an error log naming the key. A template
  // asked for as a component type gives the component of that type on its root object.
  static Ref<Object> Load(const std::string& key, const std::type_info& type);
  template <class T>
  static Ref<T> Load(const std::string& key) {
    return Load(key, typeid(T)).template As<T>();
  }
  static bool Exists(const std::string& key);
  // The catalogue's entries, by address.
  struct CatalogueEntry {
    std::string address;
    std::string type;
    std::string file;
    std::string guid;  // empty when the entry has none
  };
  static std::vector<CatalogueEntry> Catalogue();
  static void Retain(const std::string& key);
  static void Release(const std::string& key);
  static int ReferenceCount(const std::string& key);
  // Forget every loaded asset (a new world, a test).
  static void Reset();

  // Loaders for non-template asset kinds, by the catalogue's type name. The extensions are
  // the file kinds Resources looks for when asked for this type (".wav", ".png", ...).
  using Loader = std::function<std::unique_ptr<Object>(const std::string& file)>;
  static void RegisterLoader(std::string typeName, std::type_index type, Loader loader,
                             std::vector<std::string> resourceExtensions = {});
  // Templates ("GameObject" entries) are built into the world by the content loader.
  using TemplateLoader = std::function<Ref<GameObject>(World& world, const std::string& file)>;
  static void SetTemplateLoader(TemplateLoader loader);

  // For Resources: the (catalogue type name, file extension) pairs that can give a `type`,
  // in registration order, templates (".json") for GameObject and component types.
  static std::vector<std::pair<std::string, std::string>> FileKinds(const std::type_info& type);
  // Loads `file` with the loader of typeName once, cached under `cacheKey` like an address.
  static Ref<Object> LoadFile(const std::string& cacheKey, const std::string& typeName, const std::string& file,
                              const std::type_info& type);
};

namespace asset_detail {
// One load, shared by every copy of its handle.
struct Operation {
  std::string key;
  const std::type_info* type = nullptr;
  Ref<Object> result;
  AsyncOperationStatus status = AsyncOperationStatus::None;
  bool released = false;

  void Complete();
  void Release();
};
// Releases the operation when the object is destroyed (at once when there is none).
void BindTo(const std::shared_ptr<Operation>& operation, GameObject* target);
void ReportInvalid(const std::string& key);
}  // namespace asset_detail

// A started load. Copies share it: releasing through one releases it for all.
template <class T>
class AsyncOperationHandle {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<asset_detail::Operation> operation) : op_(std::move(operation)) {}

  // Loads on the calling (main) thread; returns the asset or none. A released or empty
  // handle logs an error and gives none.
  Ref<T> WaitForCompletion() {
    if (!IsValid()) {
      asset_detail::ReportInvalid(op_ ? op_->key : std::string());
      return {};
    }
    op_->Complete();
    return Result();
  }
  Ref<T> Result() const { return op_ ? op_->result.template As<T>() : Ref<T>(); }
  AsyncOperationStatus Status() const { return op_ ? op_->status : AsyncOperationStatus::None; }
  bool IsValid() const { return op_ && !op_->released; }
  bool IsDone() const { return Status() != AsyncOperationStatus::None; }
  const std::string& key() const {
    static const std::string none;
    return op_ ? op_->key : none;
  }

  // Drops this load's reference; the handle is no longer valid.
  void Release() {
    if (op_) op_->Release();
  }
  // Released when the object is destroyed; at once when it is already gone.
  AsyncOperationHandle& BindTo(const Ref<GameObject>& target) {
    if (op_) asset_detail::BindTo(op_, target.get());
    return *this;
  }

 private:
  std::shared_ptr<asset_detail::Operation> op_;
};

namespace Addressables {
template <class T>
AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
  auto op = std::make_shared<asset_detail::Operation>();
  op->key = key;
  op->type = &typeid(T);
  return AsyncOperationHandle<T>(std::move(op));
}
template <class T>
AsyncOperationHandle<T> LoadAssetAsync(const AssetReference& reference) {
  return LoadAssetAsync<T>(reference.RuntimeKey());
}
template <class T>
void Release(AsyncOperationHandle<T>& handle) {
  handle.Release();
}
}  // namespace Addressables

}  // namespace engine
