// Loads by address bound to objects or released after an action, and loads by resource path.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "pimzu/Utilities/Addressables/AddressablesLoader.h"
#include "pimzu/Utilities/Addressables/GameObjectExtensions.h"
#include "pimzu/Utilities/Addressables/MonoBehaviourExtensions.h"
#include "pimzu/Utilities/Addressables/StaticAddressablesLoader.h"
#include "pimzu/Utilities/AssetBundle/AssetBundleLoader.h"
#include "pimzu/Utilities/AssetBundle/AssetBundleManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContentDir.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using Pimzu::Addressables::AddressablesLoader;
using Pimzu::Addressables::StaticAddressablesLoader;

namespace {

// Writes a small content directory that the tests load from. Catalog entries are loaded by address
// or guid and are reference counted, while the files below resources/ are not in the catalog and
// are read by path.
class AssetLoadersTest : public testing_support::HeadlessWorld {
 protected:
  AssetLoadersTest() {
    world().MakeCurrent();
    // The guid c1 and the address se/click name the same clip, so loads through either add to one
    // reference count.
    pack_.Write("catalog.json", R"({
      "se/click": {"type": "AudioClip", "file": "click.wav", "guid": "c1"},
      "Speaker": {"type": "GameObject", "file": "Speaker.json"}
    })");
    pack_.Write("click.wav", testing_support::WavBytes(testing_support::Tone(480)));
    // The volume of 0.5 lets a test recognise the component as the one described by this file.
    pack_.Write("Speaker.json", R"({"root": {"name": "Speaker", "components": [{"type": "AudioSource", "volume": 0.5}]}})");
    // The 2 x 2 size is what the resource test later reads back from the sprite's texture.
    Texture2D tex(2, 2);
    auto png = tex.EncodeToPNG();
    pack_.Write("resources/AssetBundle/UI/Title.png", std::string(png.begin(), png.end()));
    pack_.Write("resources/AssetBundle/Prefabs/Coin.json", R"({"root": {"name": "Coin"}})");
  }
  int Count() { return Assets::ReferenceCount("se/click"); }
  testing_support::TempContentDir pack_;
};

// An empty behaviour, there to be the host that the MonoBehaviourExtensions calls need.
class Holder : public MonoBehaviour {};

// A load adds one reference, tied to the object it is bound to. The first load and the one for the
// destroyed target both bind to the default object, the third to its own, which makes 3.
// Destroying Own leaves 2, and destroying the default object drops both of its references at once.
TEST_F(AssetLoadersTest, ABoundLoadFallsBackToTheDefaultTargetAndIsReleasedWithIt) {
  auto fallback = NewObject("Default");
  AddressablesLoader loader(fallback);
  auto clip = loader.Load<AudioClip>("se/click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(fallback->GetComponents<Component>().size(), 2u) << "the transform and the handles' holder";
  auto gone = NewObject("Gone");
  // DestroyImmediate takes effect within the call, so the target is already dead when the load is
  // made. The later Destroy calls need a Step before their references go.
  Object::DestroyImmediate(gone);
  EXPECT_EQ(loader.Load<AudioClip>(AssetReference("c1"), gone), clip) << "a destroyed target binds to the default";
  auto own = NewObject("Own");
  loader.Load<AudioClip>("se/click", own);
  EXPECT_EQ(Count(), 3);
  Object::Destroy(own);
  Step();
  EXPECT_EQ(Count(), 2);
  Object::Destroy(fallback);
  Step();
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(clip) << "the asset itself stays valid";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AssetLoadersTest, WithBothTargetsGoneTheLoadIsReleasedAtOnceWithAnError) {
  auto fallback = NewObject("Default");
  AddressablesLoader loader(fallback);
  Object::DestroyImmediate(fallback);
  // The asset is still returned although its handle has been released, so the caller gets a usable
  // clip but holds no reference.
  EXPECT_TRUE(loader.Load<AudioClip>("se/click"));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "AddressablesLoader: no live object to bind the load of se/click to; the handle is released at once"});
}

TEST_F(AssetLoadersTest, ComponentLoadsGiveTheTemplatesOwnComponent) {
  auto host = NewComponent<Holder>("Host");
  // Three routes load the same address for the same host. They return one and the same component,
  // that of the template and not of a copy, yet each adds a reference, hence the count of 3.
  auto viaBehaviour = Pimzu::Addressables::MonoBehaviourExtensions::LoadComponent<AudioSource>(*host, "Speaker");
  ASSERT_TRUE(viaBehaviour);
  EXPECT_TRUE(viaBehaviour->gameObject()->IsTemplate());
  EXPECT_EQ(viaBehaviour->volume(), 0.5f);
  EXPECT_EQ(Pimzu::Addressables::GameObjectExtensions::LoadComponent<AudioSource>(host->gameObject(), "Speaker"),
            viaBehaviour);
  EXPECT_EQ(AddressablesLoader(host->gameObject()).LoadComponent<AudioSource>("Speaker"), viaBehaviour);
  EXPECT_EQ(Assets::ReferenceCount("Speaker"), 3);
  EXPECT_TRUE(Pimzu::Addressables::MonoBehaviourExtensions::LoadAsset<AudioClip>(*host, "se/click"));
  EXPECT_TRUE(Pimzu::Addressables::GameObjectExtensions::LoadAsset<AudioClip>(host->gameObject(), AssetReference("c1")));
  // The component loads and the clip loads are all bound to the host, so destroying this one
  // object has to bring both counts to 0.
  Object::Destroy(host->gameObject());
  Step();
  EXPECT_EQ(Assets::ReferenceCount("Speaker"), 0);
  EXPECT_EQ(Count(), 0);
}

TEST_F(AssetLoadersTest, AStaticLoadReleasesAfterItsActionAndWhatTheActionKeptStaysValid) {
  Ref<AudioClip> kept;
  // The count is 1 inside the action and 0 right after the call. The clip copied into kept does
  // not prolong the handle, but it stays valid.
  StaticAddressablesLoader::Load<AudioClip>("se/click", [&](Ref<AudioClip> clip) {
    EXPECT_EQ(Count(), 1) << "held while the action runs";
    kept = clip;
  });
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(kept);
  Ref<AudioSource> speaker;
  StaticAddressablesLoader::LoadComponent<AudioSource>("Speaker", [&](Ref<AudioSource> s) { speaker = s; });
  EXPECT_TRUE(speaker);
  // The exception has to reach the caller, and the handle must be released on the way out, which
  // the count after it checks.
  EXPECT_THROW(StaticAddressablesLoader::Load<AudioClip>(AssetReference("c1"),
                                                         [](Ref<AudioClip>) { throw InvalidOperationException("x"); }),
               InvalidOperationException);
  EXPECT_EQ(Count(), 0) << "released when the action throws too";
}

TEST_F(AssetLoadersTest, AResourceLoaderReadsUnderItsBundlesPathAtOnce) {
  auto manager = NewComponent<AssetBundleManager>("Bundles");
  bool called = false;
  // The lambda captures locals by reference, which works because it runs before LoadAsset returns.
  // The called flag is needed since the expectations inside would be skipped silently if the
  // callback never ran. A failing ASSERT_TRUE leaves just the lambda, not the test.
  manager->LoadAsset("UI", [&](AssetLoader loader) {
    called = true;
    // A path is AssetBundle, the bundle's path and the asset's name, without the resources/ folder
    // or the file extension. A name with no file gives an empty reference.
    EXPECT_EQ(loader.Path("Title"), "AssetBundle/UI/Title");
    auto sprite = loader.LoadAsset<Sprite>("Title");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 2);
    EXPECT_FALSE(loader.LoadAsset<Sprite>("Missing"));
  });
  EXPECT_TRUE(called) << "inside the call";
}

TEST_F(AssetLoadersTest, TheSceneLoaderAssignsSpritesAndPlacesCopiesWithoutTheCloneSuffix) {
  NewComponent<AssetBundleManager>("Bundles");
  auto imageObject = NewObject("Logo");
  auto image = imageObject->AddComponent<Image>();
  auto rendererObject = NewObject("Sign");
  auto spriteRenderer = rendererObject->AddComponent<SpriteRenderer>();
  auto parent = NewObject("Shelf");
  parent->transform()->set_position({0, 2, 0});

  auto go = NewObject("Loader");
  // The object stays inactive while the loader is filled in, because the loading runs on
  // activation. The results are checked straight after SetActive(true), with no frame in between.
  go->SetActive(false);
  auto loader = go->AddComponent<AssetBundleLoader>();
  std::vector<Ref<Transform>> placed;
  AssetBundleLoader::AssetBundleInfo prefabs;
  prefabs.assetBundlePath = "Prefabs";
  prefabs.loadPacks = {{"Title", {}, TargetAssetType::Image}};  // no targets: loads, assigns nothing
  // Two places for one prefab, so Coin is copied twice and the callback runs once for each copy.
  prefabs.prefabPacks = {{"Coin", std::vector<AssetBundleLoader::AssetBundleParentPack>(2)}};
  for (auto& place : prefabs.prefabPacks[0].parentPack) {
    place.parent = parent->transform();
    // Listeners must be added before the assignment to assetBundleInfos below, which copies
    // prefabs; a listener added afterwards would not reach the loader's copy.
    place.callback.AddListener([&](Ref<Transform> t) { placed.push_back(t); });
  }
  loader->assetBundleInfos = {{"UI",
                               {{"Title", {imageObject}, TargetAssetType::Image},
                                {"Title", {rendererObject, Ref<GameObject>()}, TargetAssetType::SpriteRenderer}},
                               {}},
                              prefabs};
  go->SetActive(true);
  EXPECT_TRUE(image->sprite());
  // Both packs ask for the same Title, and they must end up with the very same sprite, not two
  // equal ones.
  EXPECT_EQ(spriteRenderer->sprite(), image->sprite());
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]->gameObject()->name(), "Coin");
  EXPECT_EQ(placed[0]->parent(), parent->transform());
  // The shelf stands at y = 2 and the copy stays at world y = 0, so parenting does not move the
  // copy along with the shelf.
  EXPECT_EQ(placed[0]->position().y, 0.0f) << "the copy keeps its world pose";
  EXPECT_EQ(Errors(), std::vector<std::string>{"AssetBundleLoader assetBundleInfos[0].loadPacks[1].targetObjects[1] is not set"});
}

}  // namespace

ENGINE_TYPE(Holder) { t.Base<MonoBehaviour>(); }
