#pragma once
// Scene set-up from resources: when created, for each bundle it puts sprites into the images
// or sprite renderers of given objects and places copies of templates under given parents
// (named like the template, without "(Clone)"), invoking each copy's callback.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"

enum class TargetAssetType : int { Image = 0, SpriteRenderer = 1 };

template <>
struct engine::EnumNames<TargetAssetType> {
  static constexpr bool defined = true;
  static constexpr std::pair<TargetAssetType, const char*> names[] = {
      {TargetAssetType::Image, "Image"}, {TargetAssetType::SpriteRenderer, "SpriteRenderer"}};
};

class AssetBundleLoader : public engine::MonoBehaviour {
 public:
  // An event wired in content that carries the placed copy's transform.
  using CallBackEvent = engine::Event<engine::Ref<engine::Transform>>;

  struct AssetBundleLoadPack {
    static constexpr bool kRecord = true;
    std::string assetName;
    std::vector<engine::Ref<engine::GameObject>> targetObjects = std::vector<engine::Ref<engine::GameObject>>(1);
    TargetAssetType targetAssetType = TargetAssetType::Image;
  };
  struct AssetBundleParentPack {
    static constexpr bool kRecord = true;
    engine::Ref<engine::Transform> parent;
    CallBackEvent callback;
  };
  struct AssetBundlePrefabPack {
    static constexpr bool kRecord = true;
    std::string assetName;
    std::vector<AssetBundleParentPack> parentPack;
  };
  struct AssetBundleInfo {
    static constexpr bool kRecord = true;
    std::string assetBundlePath;
    std::vector<AssetBundleLoadPack> loadPacks = std::vector<AssetBundleLoadPack>(1);
    std::vector<AssetBundlePrefabPack> prefabPacks;
  };

  // Set in content.
  std::vector<AssetBundleInfo> assetBundleInfos = std::vector<AssetBundleInfo>(1);

  void Awake() override;
};
