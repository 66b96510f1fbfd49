/*
 * Drives an Animator through a headless world and checks the states, poses, calls and log messages
 * that result. The fixture builds a Hero object with a Body child from a JSON controller; tests
 * then advance time where they need to and read the outcome back. Event handlers and state
 * behaviours append to one shared trace, which therefore shows the order of calls across both.
 * Step lengths such as 0.125 and 0.25 are exact in binary, so their sums land on event times
 * without rounding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/ContentPack.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

std::vector<std::string> trace;

std::string Label(std::string prefix, const std::string& rest) {
  prefix += rest;
  return prefix;
}

// Target for animation events and for one animated field. Most handlers write to the trace before
// they do anything else, so a call stays visible even when the handler then throws, hides or
// destroys its object.
class AnimTestReceiver : public MonoBehaviour {
 public:
  float siblingOrder = 0;
  int applied = 0;
  void OnStep(int n) { trace.push_back(Label("step ", std::to_string(n))); }
  void OnSay(std::string text) { trace.push_back(Label("say ", text)); }
  // std::to_string prints a float with six decimals, so an event with "rec", 2 and 0.5 is traced
  // as "record rec 2 0.500000".
  void OnRecord(AnimationEvent e) {
    trace.push_back(Label(
        "record ", e.stringParameter + " " + std::to_string(e.intParameter) + " " + std::to_string(e.floatParameter)));
  }
  void OnFail() {
    trace.push_back("fail");
    throw InvalidOperationException("event failed");
  }
  void OnHide() {
    trace.push_back("hide");
    gameObject()->SetActive(false);
  }
  // The component is destroyed along with its object inside this call, so no member may be touched
  // after it.
  void OnVanish() {
    trace.push_back("vanish");
    Object::DestroyImmediate(gameObject());
  }
  void OnTween() { Tweens::DOMove(transform(), {0, 0, 5}, 0.1f); }
  // Counts how often the animator reports that it has written animated properties.
  void OnDidApplyAnimationProperties() override { ++applied; }
};

// Traces state callbacks. The tag and marker are filled from the controller document through the
// registered fields, and the tag tells apart entries of different behaviours.
class AnimTestBehaviour : public StateMachineBehaviour {
 public:
  std::string tag;
  Ref<Transform> marker;
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { Note("enter", s, layer); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override { Note("update", s, layer); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Note("exit", s, layer); }

 private:
  // Builds entries such as "a enter Idle/0": tag, callback, state and layer index. A state other
  // than Idle or Walk shows as "?".
  void Note(const char* what, const AnimatorStateInfo& s, int layer) {
    std::string state = s.IsName("Idle") ? "Idle" : s.IsName("Walk") ? "Walk" : "?";
    trace.push_back(Label(tag + " " + what + " ", state + "/" + std::to_string(layer)));
  }
};

}  // namespace

// Controller documents refer to the type, its field and its handlers by these strings, so renaming
// one here means changing the JSON in the tests as well.
ENGINE_TYPE(AnimTestReceiver) {
  t.Base<MonoBehaviour>()
      .Field("siblingOrder", &AnimTestReceiver::siblingOrder)
      .Method("OnStep", &AnimTestReceiver::OnStep)
      .Method("OnSay", &AnimTestReceiver::OnSay)
      .Method("OnRecord", &AnimTestReceiver::OnRecord)
      .Method("OnFail", &AnimTestReceiver::OnFail)
      .Method("OnHide", &AnimTestReceiver::OnHide)
      .Method("OnVanish", &AnimTestReceiver::OnVanish)
      .Method("OnTween", &AnimTestReceiver::OnTween);
}
ENGINE_TYPE(AnimTestBehaviour) {
  t.Base<StateMachineBehaviour>().Field("tag", &AnimTestBehaviour::tag).Field("marker", &AnimTestBehaviour::marker);
}

namespace {

// Idle holds the body at y 0, Walk at y 1 (with a step event half way through its loop).
const char* kController = R"({
  "parameters": [
    {"name": "RandomInt", "type": "Int"},
    {"name": "Speed", "type": "Float", "default": 1.5},
    {"name": "Go", "type": "Trigger"},
    {"name": "On", "type": "Bool", "default": true}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "curves": [
      {"path": "Body", "property": "localPosition.y", "interpolation": "linear", "keys": [[0, 0], [1, 0]]}]},
    {"name": "Walk", "length": 1, "curves": [
      {"path": "Body", "property": "localPosition.y", "interpolation": "linear", "keys": [[0, 1], [1, 1]]},
      {"path": "", "type": "AnimTestReceiver", "property": "siblingOrder", "interpolation": "linear",
       "keys": [[0, 0], [1, 4]]}],
     "events": [{"time": 0.5, "function": "OnStep", "int": 3}]}
  ],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Idle", "clip": "Idle", "loop": true,
     "behaviours": [{"type": "AnimTestBehaviour", "tag": "a", "marker": "Body"}]},
    {"name": "Walk", "clip": "Walk", "loop": true}
  ]}]
})";

class AnimatorFixture : public HeadlessWorld {
 protected:
  // The trace is global and outlives a fixture, so each test has to start by emptying it.
  AnimatorFixture() { trace.clear(); }

  // An object with a Body child, a receiver and an animator playing the document.
  Ref<Animator> Make(const std::string& document = kController) {
    // The fixture's unique_ptr owns the controller, and the animator is handed a Ref made from the
    // raw pointer. A second call to Make would destroy the controller used by the first animator.
    controller_ = AnimatorController::FromJson(Json::parse(document), "test.json");
    root = NewObject("Hero");
    body = NewObject("Body");
    body->transform()->SetParent(root->transform(), false);
    receiver = root->AddComponent<AnimTestReceiver>();
    auto a = root->AddComponent<Animator>();
    a->runtimeAnimatorController = Ref<AnimatorController>(controller_.get());
    // Rebind comes after the child, the receiver and the controller are in place, because the
    // clips address Body by path and the receiver by type.
    a->Rebind();
    return a;
  }
  float BodyY() { return body->transform()->localPosition().y; }

  std::unique_ptr<AnimatorController> controller_;
  Ref<GameObject> root, body;
  Ref<AnimTestReceiver> receiver;
};

// Returns the loader's message, or an empty string when the document loads, so a case that expects
// an error fails if none is raised. Exceptions other than ContentError pass through to the test.
std::string LoadError(const std::string& document) {
  try {
    AnimatorController::FromJson(Json::parse(document), "bad.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(AnimatorHash, IsTheCrc32OfTheUtf8Name) {
  // 0xCBF43926 is the standard CRC-32 check value for "123456789". It exceeds the largest positive
  // int, hence the cast; the same goes for the kanji's hash below.
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
  EXPECT_EQ(Animator::StringToHash(""), 0);
  EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
  EXPECT_EQ(Animator::StringToHash("\xE6\xAD\xA9"), static_cast<int>(0xE68DACE8u));  // one kanji, three bytes
  // A state's full path is the layer name, a dot and the state name, and it hashes as one string.
  EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), 0x55694079);
}

TEST_F(AnimatorFixture, CrossFadeBlendsThenSwitchesState) {
  auto a = Make();
  Step(0.125);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

  a->CrossFadeInFixedTime("Walk", 0.5f);
  EXPECT_TRUE(a->IsInTransition(0));
  Step(0.125);
  // One step of 0.125 in a 0.5-second fade gives Walk a weight of 0.25, so y is 0.75 * 0 + 0.25 *
  // 1 = 0.25.
  EXPECT_FLOAT_EQ(BodyY(), 0.25f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the source, while fading
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
  Steps(3, 0.125);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // Walk's time runs from the start of the fade, not from its end: four steps of 0.125 make 0.5.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);

  // Zero seconds switches at once; an unknown state warns and changes nothing.
  a->CrossFadeInFixedTime("Idle", 0);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(a->IsInTransition(0));
  a->CrossFadeInFixedTime("Jump", 0.1f);
  a->Play(Animator::StringToHash("Jump"), 0, 0);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  auto warnings = log().Texts(LogLevel::Warning);
  // One warning each from CrossFadeInFixedTime and Play; neither call disturbs the Idle state.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Animator.CrossFadeInFixedTime: state \"Jump\" could not be found on 'Hero'");
  Step(0.125);
  EXPECT_FLOAT_EQ(BodyY(), 0.0f);
}

TEST_F(AnimatorFixture, InterruptedCrossFadeStartsFromTheShownPose) {
  auto a = Make();
  Step(0.125);
  a->CrossFadeInFixedTime("Walk", 0.5f);
  Steps(2, 0.125);
  // Two steps of 0.125 bring the 0.5-second fade half way between y 0 and y 1. The next fade must
  // begin from this blended pose: starting from Walk's full pose would give 0.5 after its first
  // step instead of 0.25.
  EXPECT_FLOAT_EQ(BodyY(), 0.5f);
  a->CrossFadeInFixedTime("Idle", 0.25f);
  Step(0.125);
  EXPECT_FLOAT_EQ(BodyY(), 0.25f);  // half way from 0.5 back to 0
  Step(0.125);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(BodyY(), 0.0f);
}

TEST_F(AnimatorFixture, PlaySetsStateAndTimeAndDisablingResets) {
  auto a = Make();
  int walk = Animator::StringToHash("Base Layer.Walk");
  a->Play(walk, 0, 0.25f);
  // Read without a step in between, so Play has to take effect at once.
  AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(s.fullPathHash, walk);
  EXPECT_EQ(s.shortNameHash, Animator::StringToHash("Walk"));
  EXPECT_FLOAT_EQ(s.normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(s.length, 1.0f);
  Step(0.25);
  // The clip lasts one second, so a step of 0.25 adds 0.25 to the normalised time.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a->Play(0, 0, 0.0f);  // hash 0: the current state, from the start
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  a->Play("Walk", 0, 1.75f);  // normalised time counts loops
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f);
  // Gives the parameter a value other than its default, so the reset to 0 after disabling can be
  // seen.
  a->SetInteger("RandomInt", 2);

  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(a->GetInteger("RandomInt"), 0);

  // With this flag set, the same off and on sequence leaves Walk playing instead of returning to
  // the default state.
  a->keepAnimatorStateOnDisable = true;
  a->Play("Walk");
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // The controller has a single layer, so index 1 is already out of range and throws rather than
  // warns.
  EXPECT_THROW(a->GetCurrentAnimatorStateInfo(1), ArgumentOutOfRangeException);
  EXPECT_EQ(a->layerCount(), 1);
}

TEST_F(AnimatorFixture, ParametersByNameAndHash) {
  auto a = Make();
  EXPECT_EQ(a->parameterCount(), 4);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
  EXPECT_TRUE(a->GetBool(Animator::StringToHash("On")));
  a->SetInteger(Animator::StringToHash("RandomInt"), 7);
  EXPECT_EQ(a->GetInteger("RandomInt"), 7);
  a->SetTrigger("Go");
  EXPECT_TRUE(a->GetBool("Go"));  // triggers read as bools
  a->SetBool("Go", false);
  EXPECT_FALSE(a->GetBool(Animator::StringToHash("Go")));
  EXPECT_TRUE(log().Texts(LogLevel::Warning).empty());

  a->SetFloat("Missing", 1);
  // Reading a Float parameter as an integer warns and returns 0; the stored 1.5 is not converted
  // to 1.
  EXPECT_EQ(a->GetInteger("Speed"), 0);
  auto warnings = log().Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Parameter 'Missing' does not exist.");
  EXPECT_EQ(warnings[1], "Parameter 'Speed' is a Float, not a Int.");

  auto bare = NewComponent<Animator>("Bare");
  EXPECT_EQ(bare->layerCount(), 0);
  bare->SetBool("On", true);
  bare->Play("Idle");
  // An animator without a controller has no layers and throws nothing here: setting a parameter
  // and playing a state bring the count from two to four.
  EXPECT_EQ(log().Count(LogLevel::Warning), 4);
}

TEST_F(AnimatorFixture, EventsAreDispatchedByNameWithTheirArguments) {
  const std::string doc = R"({
    "clips": [{"name": "Talk", "length": 1, "events": [
      {"time": 0, "function": "OnSay", "string": "hello"},
      {"time": 0.25, "function": "OnRecord", "string": "rec", "int": 2, "float": 0.5},
      {"time": 0.5, "function": "OnStep", "int": 9},
      {"time": 0.5, "function": "Nobody"},
      {"time": 0.75, "function": "OnFail"},
      {"time": 0.75, "function": "OnStep", "int": 10}]}],
    "layers": [{"states": [{"name": "Talk", "clip": "Talk", "loop": true}]}]
  })";
  Make(doc);
  // The step from 0 to 0.125 includes its starting point, so the event at time 0 fires.
  Step(0.125);
  EXPECT_EQ(trace, (std::vector<std::string>{"say hello"}));
  Steps(5, 0.125);  // to 0.75
  // An event exactly at the end of a step fires in that step, as both events at 0.75 show. The
  // exception from OnFail is logged and does not hold back the "step 10" event that follows at the
  // same time.
  EXPECT_EQ(trace, (std::vector<std::string>{"say hello", "record rec 2 0.500000", "step 9", "fail", "step 10"}));
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            "'Hero' AnimationEvent 'Nobody' on animation 'Talk' has no receiver! Are you missing a component?");
  EXPECT_EQ(errors[1], "InvalidOperationException: event failed");
  trace.clear();
  // These steps run from 0.75 to 1.125, and the clip's time 0 comes round again at 1.0.
  Steps(3, 0.125);  // over the loop's end: the start event again
  EXPECT_EQ(trace, (std::vector<std::string>{"say hello"}));

  // A disabled receiver gets nothing.
  receiver->set_enabled(false);
  trace.clear();
  // Time moves from 1.125 to 1.375 and passes the event at 0.25 of the second loop, which would
  // have traced a record entry.
  Steps(2, 0.125);
  EXPECT_TRUE(trace.empty());
}

TEST_F(AnimatorFixture, EventsThatDeactivateOrDestroyTheObjectAreSafe) {
  const std::string doc = R"({
    "clips": [{"name": "Go", "length": 1, "events": [
      {"time": 0.1, "function": "OnHide"}, {"time": 0.1, "function": "OnStep", "int": 1},
      {"time": 0.6, "function": "OnVanish"}, {"time": 0.6, "function": "OnStep", "int": 2}]}],
    "layers": [{"states": [{"name": "Go", "clip": "Go"}]}]
  })";
  auto a = Make(doc);
  Step(0.25);
  // The step crosses both events at 0.1, but the first deactivates the object, so "step 1" must
  // not appear.
  EXPECT_EQ(trace, (std::vector<std::string>{"hide"}));
  EXPECT_FALSE(root->activeSelf());
  a->keepAnimatorStateOnDisable = true;
  root->SetActive(true);  // reset by the disable: plays Go from the start again
  Steps(3, 0.25);
  // Only the first of the three steps reaches the event; it hides the object again, and the other
  // two find it inactive.
  EXPECT_EQ(trace, (std::vector<std::string>{"hide", "hide"}));
  // The position chosen while the object is inactive is still there once it is active again: the
  // next step runs from 0.5 to 0.75 and crosses the events at 0.6.
  a->Play("Go", 0, 0.5f);
  root->SetActive(true);
  Step(0.25);
  EXPECT_EQ(trace.back(), "vanish");
  // A Ref tests false once its object is destroyed. "vanish" being the last entry also shows that
  // the second event at 0.6 was dropped.
  EXPECT_FALSE(root);
  Step(0.25);
  EXPECT_TRUE(Errors().empty());
}

// Creating a system while the world is stepping its systems must not upset that walk, which is
// what happens when an event handler starts the first tween.
TEST_F(AnimatorFixture, AnEventMayStartTheWorldsFirstTween) {
  Make(R"({"clips": [{"name": "T", "length": 1, "events": [{"time": 0, "function": "OnTween"}]}],
           "layers": [{"states": [{"name": "T", "clip": "T"}]}]})");
  struct Later : FrameSystem {
    explicit Later(World&) {}
  };
  world().GetSystem<Later>();  // a system after the animator's, so the walk goes on past it
  Step();                      // the tween system is created inside the animation step
  Steps(10);
  // Reaching the target shows that the system created in mid-step was itself stepped afterwards.
  EXPECT_TRUE(root->transform()->position().Equals({0, 0, 5}));
}

TEST_F(AnimatorFixture, ClipsAnimateRegisteredFields) {
  auto a = Make();
  a->Play("Walk", 0, 0);
  Step(0.25);
  // The curve rises from 0 to 4 over one second, so a quarter of a second gives 1. The callback
  // below ran once for that single step.
  EXPECT_FLOAT_EQ(receiver->siblingOrder, 1.0f);
  EXPECT_EQ(receiver->applied, 1);
  a->Play("Idle");
  Step(0.25);
  // Unanimated in Idle: back to the value it had when bound.
  EXPECT_FLOAT_EQ(receiver->siblingOrder, 0.0f);
}

TEST_F(AnimatorFixture, StateBehavioursSeeEnterUpdateAndExit) {
  auto a = Make();
  auto b = a->GetBehaviour<AnimTestBehaviour>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->marker, body->transform());  // paths are relative to the animator's object
  Step(0.1);
  Step(0.1);
  a->CrossFadeInFixedTime("Walk", 0.15f);
  Step(0.1);
  Step(0.1);
  Step(0.1);
  // Only Idle carries the behaviour, so entering Walk leaves no entry. The 0.15-second fade ends
  // within the second of the last three steps, and Walk never gets as far as its own event at 0.5.
  EXPECT_EQ(trace, (std::vector<std::string>{"a enter Idle/0", "a update Idle/0", "a update Idle/0", "a exit Idle/0"}));
  // A second animator has its own instance.
  auto other = NewObject("Other");
  auto body2 = NewObject("Body");
  body2->transform()->SetParent(other->transform(), false);
  auto a2 = other->AddComponent<Animator>();
  // Both animators share one controller, yet each must get its own behaviour, whose marker is
  // resolved against its own Body.
  a2->runtimeAnimatorController = a->runtimeAnimatorController;
  auto b2 = a2->GetBehaviour<AnimTestBehaviour>();
  ASSERT_TRUE(b2);
  EXPECT_NE(b2, b);
  EXPECT_EQ(b2->marker, body2->transform());
  Object::DestroyImmediate(root);
  // The behaviour instance goes away with its animator, so a Ref to it turns false.
  EXPECT_FALSE(b);
}

TEST(AnimatorControllerLoad, ErrorsNameTheFileAndThePath) {
  struct Case {
    const char* doc;
    const char* error;
  };
  // Each expected text is the full message: the file name, the path with zero-based indices and
  // the reason. In the key-time case, for example, keys[1] is blamed because its time 0 follows 1.
  // The last case shows that an unknown key is reported ahead of the missing "layers".
  const Case cases[] = {
      {R"({"layers": []})", "bad.json: a controller needs at least one entry in \"layers\""},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})",
       "bad.json: layers[0].states[0].clip: unknown clip \"Nope\""},
      {R"({"clips": [{"name": "C", "curves": [{"property": "position.y", "keys": [[0, 1]]}]}], "layers": [{}]})",
       "bad.json: clips[0].curves[0].property: unknown Transform property \"position.y\""},
      {R"({"clips": [{"name": "C", "curves": [{"property": "localScale.x", "keys": [[1, 1], [0, 2]]}]}],
          "layers": [{}]})",
       "bad.json: clips[0].curves[0].keys[1]: key times must rise"},
      {R"({"parameters": [{"name": "P", "type": "Vector"}], "layers": [{}]})",
       "bad.json: parameters[0].type: expected \"Float\", \"Int\", \"Bool\" or \"Trigger\", found \"Vector\""},
      {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "AnimTestBehaviour", "colour": 1}]}]}]})",
       "bad.json: layers[0].states[0].behaviours[0].colour: unknown field"},
      {R"({"clips": [{"name": "C", "length": 0.5, "events": [{"time": 1, "function": "F"}]}], "layers": [{}]})",
       "bad.json: clips[0].events: an event lies after the clip's end"},
      {R"({"layer": []})", "bad.json: layer: unknown key"},
  };
  // The document is printed on a mismatch, since the loop gives no other hint of which case
  // failed.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.doc), c.error) << c.doc;
}

TEST_F(AnimatorFixture, ControllersLoadFromTheContentPack) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder.
  auto dir = std::filesystem::temp_directory_path() / ("anim-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ContentPack::SetRoot(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it. The part after "#" selects one entry of the "controllers" object.
  std::ofstream(dir / "catalog.json") << R"({
    "anim_house": {"type": "AnimatorController", "file": "animators.json#house"}
  })";
  std::ofstream(dir / "animators.json") << R"({"controllers": {
    "house": {"layers": [{"defaultState": "None", "states": [{"name": "Coin"}, {"name": "None"}, {"name": "Sphere"}]}]}
  }})";
  auto built = ContentLoader::Build(world(), Json::parse(R"({"root": {"name": "House", "components": [
      {"type": "Animator", "runtimeAnimatorController": {"asset": "anim_house"}}]}})"),
                                    "scene.json", Residence::Scene);
  auto a = built[0]->GetComponent<Animator>();
  ASSERT_TRUE(a->runtimeAnimatorController);
  EXPECT_EQ(a->runtimeAnimatorController->name(), "house");
  // "None" is the second state listed, so it is defaultState that decides and not the order. The
  // states here have no clip and can still be entered and switched.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("None"));
  a->CrossFadeInFixedTime("Coin", 0);
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Coin"));
  // The content root is static, so it is cleared before its folder is deleted; later tests would
  // otherwise look in a folder that is gone.
  ContentPack::SetRoot({});
  std::filesystem::remove_all(dir);
}
