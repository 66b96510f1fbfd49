#pragma once
// Reads resources of one bundle name: the asset named N of bundle B is the resource at
// "AssetBundle/B/N". No bundle is opened; the names only form the path.
#include <string>

#include "engine/assets/Resources.h"

class AssetLoader {
 public:
  explicit AssetLoader(std::string assetBundleName) : assetBundleName(std::move(assetBundleName)) {}

  // The resource of type T at the path, or none when nothing is there.
  template <class T>
  engine::Ref<T> LoadAsset(const std::string& assetName) const {
    return engine::Resources::Load<T>(Path(assetName));
  }
  std::string Path(const std::string& assetName) const;

  std::string assetBundleName;
};
