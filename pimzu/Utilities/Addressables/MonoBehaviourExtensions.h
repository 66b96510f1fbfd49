#pragma once
// Loads by address bound to a component's scene object (the sound manager loads its clips
// this way). Not the timing layer's class of the same name, which has no namespace.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "pimzu/Utilities/Addressables/AddressablesLoader.h"

namespace Pimzu::Addressables::MonoBehaviourExtensions {

template <class T>
engine::Ref<T> LoadAsset(const engine::MonoBehaviour& behaviour, const std::string& address) {
  return detail::LoadBound(engine::Addressables::LoadAssetAsync<T>(address), behaviour.gameObject(),
                           "MonoBehaviourExtensions.LoadAsset");
}
template <class T>
engine::Ref<T> LoadAsset(const engine::MonoBehaviour& behaviour, const engine::AssetReference& assetReference) {
  return detail::LoadBound(engine::Addressables::LoadAssetAsync<T>(assetReference), behaviour.gameObject(),
                           "MonoBehaviourExtensions.LoadAsset");
}
template <class T>
engine::Ref<T> LoadComponent(const engine::MonoBehaviour& behaviour, const std::string& address) {
  return detail::ComponentOf<T>(detail::LoadBound(engine::Addressables::LoadAssetAsync<engine::GameObject>(address),
                                                  behaviour.gameObject(), "MonoBehaviourExtensions.LoadComponent"));
}

}  // namespace Pimzu::Addressables::MonoBehaviourExtensions
