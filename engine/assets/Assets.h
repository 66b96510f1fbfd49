#pragma once
// Assets by address: the content pack's catalogue (content/catalog.json) maps an address
// to a type and a file. Loads are shared and counted; a handle may be bound to a scene
// object and is then released when that object is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class Assets {
 public:
  // The asset at the address, or none with an error log naming the key. A template asked
  // for as a component type gives the component of that type on its root object.
  static Ref<Object> Load(const std::string& address, const std::type_info& type);
  template <class T>
  static Ref<T> Load(const std::string& address) {
    return Load(address, typeid(T)).template As<T>();
  }
  static bool Exists(const std::string& address);
  // The catalogue's entries, by address.
  struct CatalogueEntry {
    std::string address;
    std::string type;
    std::string file;
  };
  static std::vector<CatalogueEntry> Catalogue();
  static void Retain(const std::string& address);
  static void Release(const std::string& address);
  static int ReferenceCount(const std::string& address);
  // Forget every loaded asset (a new world, a test).
  static void Reset();

  // Loaders for non-template asset kinds, by the catalogue's type name.
  using Loader = std::function<std::unique_ptr<Object>(const std::string& file)>;
  static void RegisterLoader(std::string typeName, std::type_index type, Loader loader);
  // Templates ("GameObject" entries) are built into the world by the content loader.
  using TemplateLoader = std::function<Ref<GameObject>(World& world, const std::string& file)>;
  static void SetTemplateLoader(TemplateLoader loader);
};

template <class T>
class AsyncOperationHandle {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::string key) : key_(std::move(key)), valid_(true) {}

  // Loads on the calling (main) thread; returns the asset or none.
  Ref<T> WaitForCompletion() {
    if (!valid_) return {};
    if (status_ == AsyncOperationStatus::None) {
      result_ = Assets::Load<T>(key_);
      status_ = result_ ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
      if (result_) Assets::Retain(key_);
    }
    return result_;
  }
  Ref<T> Result() const { return result_; }
  AsyncOperationStatus Status() const { return status_; }
  bool IsValid() const { return valid_; }
  bool IsDone() const { return status_ != AsyncOperationStatus::None; }
  const std::string& key() const { return key_; }

  void Release() {
    if (!valid_) return;
    if (status_ == AsyncOperationStatus::Succeeded) Assets::Release(key_);
    valid_ = false;
  }

 private:
  std::string key_;
  Ref<T> result_;
  AsyncOperationStatus status_ = AsyncOperationStatus::None;
  bool valid_ = false;
};

namespace Addressables {
template <class T>
AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
  return AsyncOperationHandle<T>(key);
}
template <class T>
void Release(AsyncOperationHandle<T>& handle) {
  handle.Release();
}
}  // namespace Addressables

}  // namespace engine
