/*
 * Checks the singleton on creation and runs load actions synchronously, so they may capture the
 * caller's locals by reference.
 */
#include "pimzu/Utilities/AssetBundle/AssetBundleManager.h"

#include "engine/reflect/TypeInfo.h"

void AssetBundleManager::Awake() { CheckInstance(); }

void AssetBundleManager::LoadAsset(const std::string& assetBundleName, const std::function<void(AssetLoader)>& action) {
  action(AssetLoader(assetBundleName));
}

ENGINE_TYPE(AssetBundleManager) { t.Base<engine::MonoBehaviour>(); }
