#pragma once
// Loads by address that hand the asset to an action and release the handle right after it.
// What the action keeps of the asset stays valid: the asset stays loaded for the run.
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"

namespace Pimzu::Addressables {

class StaticAddressablesLoader {
 public:
  StaticAddressablesLoader() = delete;

  template <class T>
  static void Load(const std::string& address, const std::function<void(engine::Ref<T>)>& action) {
    Run(engine::Addressables::LoadAssetAsync<T>(address), action);
  }
  template <class T>
  static void Load(const engine::AssetReference& assetReference, const std::function<void(engine::Ref<T>)>& action) {
    Run(engine::Addressables::LoadAssetAsync<T>(assetReference), action);
  }
  template <class T>
  static void LoadComponent(const std::string& address, const std::function<void(engine::Ref<T>)>& action) {
    auto handle = engine::Addressables::LoadAssetAsync<engine::GameObject>(address);
    engine::Ref<engine::GameObject> root = handle.WaitForCompletion();
    engine::Ref<T> component = root ? root->GetComponent<T>() : engine::Ref<T>();
    Finish(handle, [&] { action(component); });
  }

 private:
  template <class T>
  static void Run(engine::AsyncOperationHandle<T> handle, const std::function<void(engine::Ref<T>)>& action) {
    engine::Ref<T> asset = handle.WaitForCompletion();
    Finish(handle, [&] { action(asset); });
  }
  // Runs the action, then releases the handle, also when the action throws.
  template <class H, class F>
  static void Finish(H& handle, F&& run) {
    struct Releaser {
      H& h;
      ~Releaser() { h.Release(); }
    } releaser{handle};
    run();
  }
};

}  // namespace Pimzu::Addressables
