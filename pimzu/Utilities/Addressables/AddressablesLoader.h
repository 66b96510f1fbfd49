#pragma once
// Synchronous loads by address (or asset reference) whose handle is bound to a scene object:
// to the one given, or to the loader's default when that one is absent or destroyed. The
// handle is released when its object is destroyed. With neither object alive the load is
// made, an error is logged, and the handle is released at once.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"

namespace Pimzu::Addressables {

namespace detail {
// Begin, bind, wait: the asset, with its handle bound to target (released at once, with an
// error naming `who`, when target is gone).
template <class T>
engine::Ref<T> LoadBound(engine::AsyncOperationHandle<T> handle, const engine::Ref<engine::GameObject>& target,
                         const char* who) {
  if (target) {
    handle.BindTo(target);
    return handle.WaitForCompletion();
  }
  engine::Debug::LogError(std::string(who) + ": no live object to bind the load of " + handle.key() +
                          " to; the handle is released at once");
  engine::Ref<T> result = handle.WaitForCompletion();
  handle.Release();
  return result;
}

// A template's component of type T (the template itself, not a copy).
template <class T>
engine::Ref<T> ComponentOf(const engine::Ref<engine::GameObject>& templateObject) {
  return templateObject ? templateObject->GetComponent<T>() : engine::Ref<T>();
}
}  // namespace detail

class AddressablesLoader {
 public:
  explicit AddressablesLoader(engine::Ref<engine::GameObject> defaultBindTarget)
      : _defaultBindTarget(std::move(defaultBindTarget)) {}

  template <class T>
  engine::Ref<T> Load(const std::string& address, const engine::Ref<engine::GameObject>& bindTarget = {}) const {
    return detail::LoadBound(engine::Addressables::LoadAssetAsync<T>(address), Target(bindTarget),
                             "AddressablesLoader");
  }
  template <class T>
  engine::Ref<T> Load(const engine::AssetReference& assetReference,
                      const engine::Ref<engine::GameObject>& bindTarget = {}) const {
    return detail::LoadBound(engine::Addressables::LoadAssetAsync<T>(assetReference), Target(bindTarget),
                             "AddressablesLoader");
  }
  template <class T>
  engine::Ref<T> LoadComponent(const std::string& address, const engine::Ref<engine::GameObject>& bindTarget = {}) const {
    return detail::ComponentOf<T>(detail::LoadBound(engine::Addressables::LoadAssetAsync<engine::GameObject>(address),
                                                    Target(bindTarget), "AddressablesLoader"));
  }

 private:
  engine::Ref<engine::GameObject> Target(const engine::Ref<engine::GameObject>& bindTarget) const {
    return bindTarget ? bindTarget : _defaultBindTarget;
  }

  engine::Ref<engine::GameObject> _defaultBindTarget;
};

}  // namespace Pimzu::Addressables
