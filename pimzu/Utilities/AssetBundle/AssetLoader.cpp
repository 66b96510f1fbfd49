/*
 * Builds resource paths: bundle "title" and asset "logo" give "AssetBundle/title/logo".
 */
#include "pimzu/Utilities/AssetBundle/AssetLoader.h"

#include "engine/text/Format.h"

std::string AssetLoader::Path(const std::string& assetName) const {
  return engine::Format("AssetBundle/{0}/{1}", assetBundleName, assetName);
}
