/*
 * Fills a scene from its content settings in one pass inside Awake. Each bundle entry gets a
 * loader from the manager; its sprites are assigned to existing objects first, then its templates
 * are copied, named, placed and announced through their callbacks. Without a manager nothing is
 * set up. The type entries at the end make the nested records readable from content.
 */
#include "pimzu/Utilities/AssetBundle/AssetBundleLoader.h"

#include "engine/base/Debug.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "pimzu/Extensions/StringExtensions.h"
#include "pimzu/Utilities/AssetBundle/AssetBundleManager.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Erases each match and searches on from the same position, so matches in a row all go:
// "Hero(Clone)(Clone)" becomes "Hero". part must not be empty, since an empty match would be found
// at the same place for ever.
std::string Without(std::string text, const std::string& part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// where is the settings path used in the error text, such as "assetBundleInfos[0].loadPacks[2]",
// so a bad entry can be found in content.
void Assign(const AssetBundleLoader::AssetBundleLoadPack& pack, const Ref<engine::Sprite>& sprite,
            const std::string& where) {
  for (std::size_t i = 0; i < pack.targetObjects.size(); ++i) {
    const Ref<GameObject>& target = pack.targetObjects[i];
    if (!target) {
      // A target left unset is a fault of the content; the others still get their sprite.
      engine::Debug::LogError("AssetBundleLoader " + where + ".targetObjects[" + std::to_string(i) + "] is not set");
      continue;
    }
    // Any type other than SpriteRenderer is handled as an image. A target without the wanted
    // component is passed over silently.
    if (pack.targetAssetType == TargetAssetType::SpriteRenderer) {
      if (auto r = target->GetComponent<engine::SpriteRenderer>()) r->set_sprite(sprite);
    } else if (auto image = target->GetComponent<engine::Image>()) {
      image->set_sprite(sprite);
    }
  }
}

}  // namespace

void AssetBundleLoader::Awake() {
  auto manager = AssetBundleManager::Instance();
  if (!manager) return;
  for (std::size_t b = 0; b < assetBundleInfos.size(); ++b) {
    const AssetBundleInfo& info = assetBundleInfos[b];
    // The lambda captures info and b by reference. That holds because the manager runs it before
    // LoadAsset returns; a deferred call would need copies.
    manager->LoadAsset(info.assetBundlePath, [&](AssetLoader loader) {
      for (std::size_t p = 0; p < info.loadPacks.size(); ++p) {
        const AssetBundleLoadPack& pack = info.loadPacks[p];
        Ref<engine::Sprite> sprite = loader.LoadAsset<engine::Sprite>(pack.assetName);
        Assign(pack, sprite, "assetBundleInfos[" + std::to_string(b) + "].loadPacks[" + std::to_string(p) + "]");
      }
      for (const AssetBundlePrefabPack& pack : info.prefabPacks) {
        Ref<GameObject> prefab = loader.LoadAsset<GameObject>(pack.assetName);
        for (const AssetBundleParentPack& place : pack.parentPack) {
          // One template gives a separate copy for each place in parentPack; a copy that could not
          // be made is skipped with its callback.
          Ref<GameObject> copy = engine::Object::Instantiate(prefab);
          if (!copy) continue;
          // Renamed before the callback runs, so listeners see the template's plain name.
          copy->set_name(Without(copy->name(), "(Clone)"));
          copy->transform()->SetParent(place.parent, true);
          // Comes last: the listener receives a copy that already has its name and parent.
          place.callback.Invoke(copy->transform());
        }
      }
    });
  }
}

ENGINE_TYPE(AssetBundleLoader::AssetBundleLoadPack) {
  t.Field("assetName", &AssetBundleLoader::AssetBundleLoadPack::assetName)
      .Field("targetObjects", &AssetBundleLoader::AssetBundleLoadPack::targetObjects)
      .Field("targetAssetType", &AssetBundleLoader::AssetBundleLoadPack::targetAssetType);
}
ENGINE_TYPE(AssetBundleLoader::AssetBundleParentPack) {
  t.Field("parent", &AssetBundleLoader::AssetBundleParentPack::parent)
      .Field("callback", &AssetBundleLoader::AssetBundleParentPack::callback);
}
ENGINE_TYPE(AssetBundleLoader::AssetBundlePrefabPack) {
  t.Field("assetName", &AssetBundleLoader::AssetBundlePrefabPack::assetName)
      .Field("parentPack", &AssetBundleLoader::AssetBundlePrefabPack::parentPack);
}
ENGINE_TYPE(AssetBundleLoader::AssetBundleInfo) {
  t.Field("assetBundlePath", &AssetBundleLoader::AssetBundleInfo::assetBundlePath)
      .Field("loadPacks", &AssetBundleLoader::AssetBundleInfo::loadPacks)
      .Field("prefabPacks", &AssetBundleLoader::AssetBundleInfo::prefabPacks);
}
ENGINE_TYPE(AssetBundleLoader) { t.Base<engine::MonoBehaviour>().Field("assetBundleInfos", &AssetBundleLoader::assetBundleInfos); }
