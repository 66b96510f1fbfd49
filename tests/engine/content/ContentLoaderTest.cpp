/*
 * Builds scene objects from JSON text and checks the resulting fields, references, assets and
 * event listeners, along with the exact message for each bad input. A test component, Wired, has
 * one field of each kind under test and is registered by name, which is how the JSON finds its
 * fields and methods. The fixture writes a catalog and one template to a temporary folder, which
 * asset references in the JSON are resolved against. Scene text is passed in directly;
 * "scene.json" is only the name used in messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

enum class Mode { Off, On };

class Wired : public MonoBehaviour {
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  Mode mode = Mode::Off;
  Vector3 offset{0, 0, 0};
  Color tint{1, 1, 1, 1};
  std::vector<int> numbers;
  Ref<Transform> target;
  Ref<Wired> peer;
  Ref<GameObject> prefab;
  Event<> onFire;
  // fired and awakes are not registered below, so content cannot set them; they count calls only.
  int fired = 0;
  int awakes = 0;
  void Awake() override { ++awakes; }
  void Fire() { ++fired; }
  void Add(int n) { fired += n; }
};

class ContentFixture : public testing_support::HeadlessWorld {
 protected:
  ContentFixture() {
    // The process id keeps test programs running at the same time apart. Tests within one process
    // reuse the same path, which works because each fixture removes the folder when it ends.
    dir_ = std::filesystem::temp_directory_path() / ("content-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "templates");
    ContentPack::SetRoot(dir_);
    Write("catalog.json", R"({"Thing": {"type": "GameObject", "file": "templates/Thing.json"}})");
    Write("templates/Thing.json", R"({"root": {"name": "Thing", "components": [{"type": "Wired", "count": 3}]}})");
  }
  ~ContentFixture() override {
    // The root is cleared before the folder is deleted, so the pack does not go on pointing at a
    // folder that is gone.
    ContentPack::SetRoot({});
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the file is complete when the call
  // returns. The parent folder must already exist: a failed open is not reported.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::vector<Ref<GameObject>> Build(const std::string& text) {
    return ContentLoader::Build(world(), Json::parse(text), "scene.json", Residence::Scene);
  }
  // Returns the message of a ContentError, or "no error" when the build succeeds. Objects from a
  // successful build stay in the world.
  std::string BuildError(const std::string& text) {
    try {
      Build(text);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  std::filesystem::path dir_;
};

}  // namespace

// Outside the unnamed namespace because a template can be specialised only in a namespace
// enclosing it, and ahead of the registration that uses Mode. Content spells the values with these
// names.
template <>
struct engine::EnumNames<Mode> {
  static constexpr bool defined = true;
  static constexpr std::pair<Mode, const char*> names[] = {{Mode::Off, "Off"}, {Mode::On, "On"}};
};

// Alias belongs to the field just before it, so "oldSpeed" in content sets speed. Listeners name
// the methods with the type in front, as in "Wired.Add".
ENGINE_TYPE(Wired) {
  t.Base<MonoBehaviour>()
      .Field("count", &Wired::count)
      .Field("speed", &Wired::speed)
      .Alias("oldSpeed")
      .Field("flag", &Wired::flag)
      .Field("label", &Wired::label)
      .Field("mode", &Wired::mode)
      .Field("offset", &Wired::offset)
      .Field("tint", &Wired::tint)
      .Field("numbers", &Wired::numbers)
      .Field("target", &Wired::target)
      .Field("peer", &Wired::peer)
      .Field("prefab", &Wired::prefab)
      .Field("onFire", &Wired::onFire)
      .Method("Fire", &Wired::Fire)
      .Method("Add", &Wired::Add);
}

// A refers to B and to B/C, which come later in the text, so references can only be resolved once
// all the objects exist.
TEST_F(ContentFixture, BuildsObjectsFieldsReferencesAssetsAndListeners) {
  auto roots = Build(R"({"objects": [
    {"name": "A", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Wired", "count": 2, "oldSpeed": 2.5, "flag": true, "label": "hi", "mode": "On",
                     "offset": {"x": 1, "y": 0, "z": 0}, "tint": [1, 0, 0, 1], "numbers": [1, 2, 3],
                     "target": "B/C", "peer": "B", "prefab": {"asset": "Thing"},
                     "onFire": {"listeners": [{"target": "B", "method": "Wired.Fire"},
                                              {"target": "B", "method": "Wired.Add", "arg": 10}]}}]},
    {"name": "B", "active": true, "components": [{"type": "Wired", "enabled": false}],
     "children": [{"name": "C", "active": false}]}
  ]})");
  // Fatal on failure because the next lines index both roots. C is a child and not counted.
  ASSERT_EQ(roots.size(), 2u);
  auto a = roots[0]->GetComponent<Wired>();
  auto b = roots[1]->GetComponent<Wired>();
  EXPECT_EQ(roots[0]->tag(), "Player");
  EXPECT_EQ(roots[0]->layer(), 8);
  EXPECT_FLOAT_EQ(roots[0]->transform()->position().z, 3);
  EXPECT_EQ(a->count, 2);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_TRUE(a->flag);
  EXPECT_EQ(a->label, "hi");
  EXPECT_EQ(a->mode, Mode::On);
  EXPECT_FLOAT_EQ(a->offset.x, 1);
  EXPECT_FLOAT_EQ(a->tint.g, 0);
  EXPECT_EQ(a->numbers, (std::vector<int>{1, 2, 3}));
  // The path "B/C" names an object, and the field's type decides what is taken from it: the
  // Transform here, the Wired component for peer.
  EXPECT_EQ(a->target->name(), "C");
  EXPECT_EQ(a->peer, b);
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(a->target->gameObject()->activeSelf());
  ASSERT_TRUE(a->prefab);
  EXPECT_TRUE(a->prefab->IsTemplate());
  EXPECT_EQ(a->prefab->GetComponent<Wired>()->count, 3);
  // A template's components are never awakened, while those of the built object are awakened once.
  EXPECT_EQ(a->prefab->GetComponent<Wired>()->awakes, 0);
  EXPECT_EQ(a->awakes, 1);
  a->onFire.Invoke();
  // Fire adds 1 and Add the stored argument 10. They run although B's component is disabled.
  EXPECT_EQ(b->fired, 11);
  // The copy's listeners point at the copy's objects when they lie inside the copied tree.
  auto copy = Object::Instantiate(roots[0]);
  copy->GetComponent<Wired>()->onFire.Invoke();
  // B lies outside the copied tree, so the copy's listeners still reach the original b and add
  // another 11.
  EXPECT_EQ(b->fired, 22);
}

TEST_F(ContentFixture, ErrorsNameTheFileTheObjectAndTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A message runs from the outside in: file, object path, type and field, an index for list
  // elements, then the reason. Most cases hold a single mistake, so the text shows which check
  // caught it. 3000000000 is a whole number but above the int maximum of 2147483647, hence its own
  // message.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scene.json: A: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Wired", "cuont": 1}]}]}]})",
       "scene.json: A/B: Wired.cuont: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": "two"}]}]})",
       "scene.json: A: Wired.count: expected an integer, found a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": 1.5}]}]})",
       "scene.json: A: Wired.count: expected an integer in range, found 1.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": 3000000000}]}]})",
       "scene.json: A: Wired.count: integer out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "target": "A/Missing"}]}]})",
       "scene.json: A: Wired.target: missing reference \"A/Missing\""},
      // Failing after the whole tree is built, with a child read last (cleanup must not touch it).
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "target": "A/Missing"}],
                        "children": [{"name": "B", "children": [{"name": "C"}]}]}]})",
       "scene.json: A: Wired.target: missing reference \"A/Missing\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "peer": "B"}]}, {"name": "B"}]})",
       "scene.json: A: Wired.peer: object \"B\" has no Wired"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "prefab": {"asset": "Nothing"}}]}]})",
       "scene.json: A: Wired.prefab: missing asset \"Nothing\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "numbers": [1, "x"]}]}]})",
       "scene.json: A: Wired.numbers[1]: expected an integer, found a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "mode": "Sideways"}]}]})",
       "scene.json: A: Wired.mode: unknown value \"Sideways\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "onFire": {"listeners": [{"target": "A", "method": "Wired.Nope"}]}}]}]})",
       "scene.json: A: Wired.onFire[0]: unknown method \"Wired.Nope\""},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "scene.json: A: colour: unknown key"},
      {R"({"objects": [{"layer": 1}]})", "scene.json: an object needs a \"name\""},
      {R"({"things": []})", "scene.json: expected {\"objects\": [...]} or {\"root\": {...}}"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildError(c.json), c.message) << c.json;
  // A failed load leaves nothing behind.
  EXPECT_EQ(world().objects().size(), 0u);
}

TEST_F(ContentFixture, AddressedTemplatesAreSharedAndCounted) {
  auto handle = Addressables::LoadAssetAsync<GameObject>("Thing");
  auto first = handle.WaitForCompletion();
  ASSERT_TRUE(first);
  EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(Assets::ReferenceCount("Thing"), 1);
  // A plain load returns the same template without counting, so the one Release below brings the
  // count to 0.
  EXPECT_EQ(Assets::Load<GameObject>("Thing"), first);
  Addressables::Release(handle);
  // The count reaches 0 even though first still refers to the template.
  EXPECT_EQ(Assets::ReferenceCount("Thing"), 0);
  auto bad = Addressables::LoadAssetAsync<GameObject>("Unknown");
  EXPECT_FALSE(bad.WaitForCompletion());
  EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Unknown"));
}

TEST_F(ContentFixture, NestedAssetErrorsNameTheReferrer) {
  // Replaces the fixture's catalog before anything has asked for an asset, so no Assets::Reset is
  // needed here.
  Write("catalog.json", R"({"Broken": {"type": "GameObject", "file": "templates/Broken.json"}})");
  Write("templates/Broken.json", R"({"root": {"name": "Broken", "components": [{"type": "Wired", "count": "x"}]}})");
  // The referrer's own file, object and field come first, followed by the asset's address and the
  // complete inner message, so both ends of the chain can be found.
  EXPECT_EQ(BuildError(R"({"objects": [{"name": "A", "components": [{"type": "Wired", "peer": {"asset": "Broken"}}]}]})"),
            "scene.json: A: Wired.peer: asset \"Broken\": templates/Broken.json: Broken: Wired.count: expected an "
            "integer, found a string");
}

TEST_F(ContentFixture, ATemplateCanBeNamedAsOneOfItsRootComponents) {
  // peer is a component reference, so the address stands for the Wired on the template's root
  // object.
  auto roots = Build(R"({"objects": [{"name": "A", "components": [{"type": "Wired", "peer": {"asset": "Thing"}}]}]})");
  auto peer = roots[0]->GetComponent<Wired>()->peer;
  ASSERT_TRUE(peer);
  EXPECT_TRUE(peer->gameObject()->IsTemplate());
  EXPECT_EQ(peer->count, 3);
  // Loaded once: the same template as the object reference.
  EXPECT_EQ(Assets::Load<GameObject>("Thing"), peer->gameObject());
  EXPECT_EQ(Assets::Load<Wired>("Thing"), peer);
  // A template without that component is no such asset.
  Write("catalog.json", R"({"Thing": {"type": "GameObject", "file": "templates/Thing.json"},
                            "Bare": {"type": "GameObject", "file": "templates/Bare.json"}})");
  Write("templates/Bare.json", R"({"root": {"name": "Bare"}})");
  // "Thing" has already been loaded through the old catalog; without the reset the new "Bare"
  // entry would not be found.
  Assets::Reset();
  EXPECT_EQ(BuildError(R"({"objects": [{"name": "B", "components": [{"type": "Wired", "peer": {"asset": "Bare"}}]}]})"),
            "scene.json: B: Wired.peer: missing asset \"Bare\"");
  // The thrown message only says that the asset is missing; the reason, a root without the
  // component, is in the log.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Asset Bare has no Wired on its root object"}));
}
