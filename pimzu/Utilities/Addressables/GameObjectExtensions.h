/*
 * One-call loads for callers that hold a scene object: each starts the load, binds its handle to
 * gameObject and waits for the result. There is no default object to fall back on, so gameObject
 * itself has to be alive for the handle to be kept.
 */
#pragma once
// Loads by address bound to a scene object.
#include <string>

#include "pimzu/Utilities/Addressables/AddressablesLoader.h"

namespace Pimzu::Addressables::GameObjectExtensions {

template <class T>
engine::Ref<T> LoadAsset(const engine::Ref<engine::GameObject>& gameObject, const std::string& address) {
  return detail::LoadBound(engine::Addressables::LoadAssetAsync<T>(address), gameObject,
                           "GameObjectExtensions.LoadAsset");
}
template <class T>
engine::Ref<T> LoadAsset(const engine::Ref<engine::GameObject>& gameObject,
                         const engine::AssetReference& assetReference) {
  return detail::LoadBound(engine::Addressables::LoadAssetAsync<T>(assetReference), gameObject,
                           "GameObjectExtensions.LoadAsset");
}
// Loads the template object first, then takes T from it; the result is empty when no template was
// loaded.
template <class T>
engine::Ref<T> LoadComponent(const engine::Ref<engine::GameObject>& gameObject, const std::string& address) {
  return detail::ComponentOf<T>(detail::LoadBound(engine::Addressables::LoadAssetAsync<engine::GameObject>(address),
                                                  gameObject, "GameObjectExtensions.LoadComponent"));
}

}  // namespace Pimzu::Addressables::GameObjectExtensions
