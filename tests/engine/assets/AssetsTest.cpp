// Load handles, bound lifetimes, GUID keys and the sound asset loaders, on a pack made per test.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/MonoBehaviour.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContentDir.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using testing_support::TempContentDir;
using testing_support::Tone;
using testing_support::WavBytes;

namespace {

// gtest constructs the fixture anew for each test, so a test can rewrite the catalog without
// affecting the next one.
class AssetsTest : public testing_support::HeadlessWorld {
 protected:
  AssetsTest() {
    // The static Addressables, Assets and Resources calls take no world argument, so the world is
    // made current before a test uses them.
    world().MakeCurrent();
    pack_.Write("catalog.json", R"({
      "se/click": {"type": "AudioClip", "file": "sounds/click.wav", "guid": "0f3a"},
      "mixer/SE": {"type": "AudioMixerGroup", "file": "mixer.json#SE"},
      "broken": {"type": "AudioClip", "file": "sounds/broken.wav"},
      "Box": {"type": "GameObject", "file": "templates/Box.json"}
    })");
    pack_.Write("sounds/click.wav", WavBytes(Tone(4800)));
    // Cut to 40 bytes while its header still declares the full length, so the file exists but
    // cannot be decoded.
    pack_.Write("sounds/broken.wav", WavBytes(Tone(4800)).substr(0, 40));
    pack_.Write("mixer.json", R"({"SE": {"name": "SE", "volume": 0.5}})");
    pack_.Write("templates/Box.json", R"({"root": {"name": "Box"}})");
  }
  TempContentDir pack_;
};

// The count follows loads, not Refs or handle copies: two loads of one address give 2, and clip, a
// plain Ref, adds nothing.
TEST_F(AssetsTest, HandlesCountReferencesAndWhatACallerKeptStaysValid) {
  auto a = Addressables::LoadAssetAsync<AudioClip>("se/click");
  auto b = Addressables::LoadAssetAsync<AudioClip>("se/click");
  EXPECT_EQ(a.Status(), AsyncOperationStatus::None);
  Ref<AudioClip> clip = a.WaitForCompletion();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "click") << "the asset's name, not its address";
  EXPECT_EQ(clip->samples(), 4800);
  EXPECT_EQ(b.WaitForCompletion(), clip) << "one shared asset";
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 2);

  auto copy = a;  // copies share one load
  // Releasing any copy ends the shared load, so a becomes invalid too. The second release through
  // a must not lower the count again, or b would lose its own reference: 2 goes to 1 here and
  // stays there until b is released.
  Addressables::Release(copy);
  EXPECT_FALSE(a.IsValid());
  a.Release();  // released once only
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 1);
  b.Release();
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 0);
  EXPECT_TRUE(clip) << "a kept asset stays valid";
  EXPECT_FALSE(a.WaitForCompletion());
  // One error only: waiting on the released handle is reported, while releasing it twice is
  // silent.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Attempting to use an invalid operation handle (se/click)"}));
}

// The binding ties one reference to the holder's lifetime. Destroy takes effect at the end of the
// frame, so the handle is still valid until the next Step.
TEST_F(AssetsTest, AHandleBoundToAnObjectIsReleasedWhenTheObjectGoes) {
  auto holder = NewObject("Holder");
  auto h = Addressables::LoadAssetAsync<AudioClip>("se/click");
  h.BindTo(holder);  // bound before the load completes
  ASSERT_TRUE(h.WaitForCompletion());
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 1);
  // If Instantiate copied the binding, destroying the copy would take away the reference that the
  // original holder still needs.
  auto copy = Object::Instantiate(holder);  // a copy holds nothing
  Object::Destroy(copy);
  Step();
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 1);
  Object::Destroy(holder);
  EXPECT_TRUE(h.IsValid()) << "until the end of the frame";
  Step();
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 0);

  auto late = Addressables::LoadAssetAsync<AudioClip>("se/click");
  late.WaitForCompletion();
  late.BindTo(holder);  // gone already: released at once
  EXPECT_FALSE(late.IsValid());
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 0);
}

// A bad key does not throw. Its handle stays valid, yields none and reports Failed, so a caller
// has to look at the result or the status.
TEST_F(AssetsTest, KeysAreAddressesOrGuidsAndAnInvalidKeyGivesNoneWithAnError) {
  auto byGuid = Addressables::LoadAssetAsync<AudioClip>(AssetReference("0f3a"));
  EXPECT_EQ(byGuid.WaitForCompletion(), Assets::Load<AudioClip>("se/click"));
  // Only the guid load counts, under the asset's address; the plain Assets::Load in the line
  // before adds no reference.
  EXPECT_EQ(Assets::ReferenceCount("se/click"), 1);
  auto bad = Addressables::LoadAssetAsync<AudioClip>("se/none");
  EXPECT_FALSE(bad.WaitForCompletion());
  EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(bad.IsValid());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Invalid key: se/none (no asset has that address)"}));
  // The wrong kind of asset is none too.
  EXPECT_FALSE(Assets::Load<AudioMixerGroup>("se/click"));

  // Both entries carry guid "1", so a lookup by that guid would have two answers.
  pack_.Write("catalog.json", R"({"a": {"type": "AudioClip", "file": "x.wav", "guid": "1"},
                                  "b": {"type": "AudioClip", "file": "y.wav", "guid": "1"}})");
  // The catalog has already been used in this test, so it has to be dropped before the rewritten
  // one is seen. The error then comes from the first query, even one that asks by address.
  Assets::Reset();
  EXPECT_THROW(Assets::Exists("a"), ContentError);
}

TEST_F(AssetsTest, SoundAssetsLoadAndABrokenFileIsAnErrorNamingIt) {
  // The part after # in the catalog's file entry picks the member of mixer.json to load.
  auto group = Assets::Load<AudioMixerGroup>("mixer/SE");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->name(), "SE");
  EXPECT_EQ(group->volume(), 0.5f);
  try {
    Assets::Load<AudioClip>("broken");
    FAIL() << "a truncated WAV loaded";
  } catch (const ContentError& e) {
    // 4800 samples of 2 bytes plus 44 bytes of headers make the declared 9644.
    EXPECT_STREQ(e.what(), "sounds/broken.wav: RIFF header declares 9644 bytes; the file holds 40");
  }
}

TEST_F(AssetsTest, ResourcesLoadByPathUnderTheirRootOnly) {
  pack_.Write("resources/AssetBundle/UI/Title.wav", WavBytes(Tone(480)));
  pack_.Write("resources/AssetBundle/UI/Panel.json", R"({"root": {"name": "Panel"}})");
  pack_.Write("secret.wav", WavBytes(Tone(480)));
  auto title = Resources::Load<AudioClip>("AssetBundle/UI/Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->name(), "Title");
  // Comparing Refs shows that both spellings reach the same cached object, not merely equal clips.
  EXPECT_EQ(Resources::Load<AudioClip>("./AssetBundle//UI/Title"), title) << "normalised, and cached";
  auto panel = Resources::Load<GameObject>("AssetBundle/UI/Panel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->IsTemplate());
  EXPECT_FALSE(Resources::Load<AudioClip>("AssetBundle/UI/Missing"));
  EXPECT_FALSE(Resources::Load<AudioClip>("AssetBundle/UI/Panel")) << "no sound file of that name";
  // A missing file, or one of another kind, is a quiet none; only the refused paths below log an
  // error.
  EXPECT_TRUE(Errors().empty());

  // The link itself lies inside the resources folder, so checking the text of the path is not
  // enough: its target has to be checked as well.
  std::filesystem::create_symlink(pack_.path() / "secret.wav", pack_.path() / "resources/link.wav");
  struct Case {
    std::string path;
    std::string error;
  };
  // The NUL case gives its length, 20 characters plus the NUL and the x, because a string built
  // from a bare literal would end at the NUL.
  const Case refused[] = {
      {"../secret", "Resources.Load: \"../secret\" leaves the resources folder"},
      {"AssetBundle/../../secret", "Resources.Load: \"AssetBundle/../../secret\" leaves the resources folder"},
      {"/etc/passwd", "Resources.Load: \"/etc/passwd\" is absolute"},
      {"AssetBundle\\UI\\Title", "Resources.Load: \"AssetBundle\\UI\\Title\" contains a backslash"},
      {std::string("AssetBundle/UI/Title\0x", 22), "Resources.Load: \"AssetBundle/UI/Title\\0x\" contains NUL"},
      {"", "Resources.Load: \"\" names no file"},
      {"link", "Resources.Load: \"link\" leads outside the resources folder"},
  };
  for (const Case& c : refused) {
    // Cleared for each case so that the comparison sees only that case's error.
    log().Clear();
    EXPECT_FALSE(Resources::Load<AudioClip>(c.path)) << c.error;
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
  }
}

}  // namespace
