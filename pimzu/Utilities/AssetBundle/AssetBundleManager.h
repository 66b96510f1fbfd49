#pragma once
// Hands out resource loaders by bundle name. A manager that is not the current instance
// removes itself when created.
#include <functional>
#include <string>

#include "pimzu/Utilities/AssetBundle/AssetLoader.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

class AssetBundleManager : public SingletonMonoBehaviour<AssetBundleManager> {
 public:
  void Awake() override;
  // Calls action with a new loader for the bundle at once, inside the call.
  void LoadAsset(const std::string& assetBundleName, const std::function<void(AssetLoader)>& action);
};
