/*
 * Checks the order in which a world delivers hooks during creation, frames, activation, pausing
 * and destruction. Recorder writes each hook with its object's name into a shared list, which
 * tests clear after setup so that the comparison covers the part under test. Step drives one frame
 * with a chosen length, so the length decides how many fixed steps run in it. Callbacks on
 * Recorder let a test create or destroy objects from inside a hook.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

std::vector<std::string> events;

// Writes every hook it receives, tagged with its label.
class Recorder : public MonoBehaviour {
 public:
  void Awake() override { events.push_back(name() + ".Awake"); }
  void OnEnable() override { events.push_back(name() + ".OnEnable"); }
  void Start() override {
    events.push_back(name() + ".Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override { events.push_back(name() + ".FixedUpdate"); }
  void Update() override {
    events.push_back(name() + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { events.push_back(name() + ".LateUpdate"); }
  void OnDisable() override { events.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { events.push_back(name() + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { events.push_back(name() + (p ? ".Pause" : ".Resume")); }
  // Optional actions run after the hook is recorded, so anything they cause appears later in the
  // list.
  std::function<void()> onStart, onUpdate;
};

// Throws on each Update, to show that one failing behaviour does not end the frame for the others.
class Thrower : public MonoBehaviour {
 public:
  void Update() override { throw ArgumentException("bad update"); }
};

class WorldFixture : public HeadlessWorld {
 protected:
  // The list is shared between tests, so leftovers are dropped before each one.
  WorldFixture() { events.clear(); }
  Ref<Recorder> MakeRecorder(const std::string& label) {
    return NewComponent<Recorder>(label);
  }
};

// Has no end of its own; it stops with its host. Nothing is recorded at the start because the
// first wait comes before the first entry.
Routine RecordEachFrame(std::string label) {
  for (;;) {
    co_await NextFrame();
    events.push_back(label);
  }
}

Routine RecordAtEndOfFrame() {
  for (;;) {
    co_await WaitForEndOfFrame();
    events.push_back("EndOfFrame");
  }
}

}  // namespace

TEST_F(WorldFixture, OneFrameRunsHooksInTheContractOrder) {
  auto r = MakeRecorder("a");
  r->StartCoroutine(RecordEachFrame("Routine"));
  r->StartCoroutine(RecordAtEndOfFrame());
  // Awake and OnEnable run while the component is being added, whereas Start waits for the first
  // frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  Step(0.02);  // exactly one fixed step
  // Routines waiting for the next frame resume between Update and LateUpdate, and end-of-frame
  // waits resume after LateUpdate.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "Routine", "a.LateUpdate",
                                              "EndOfFrame"}));
}

TEST_F(WorldFixture, ObjectsCreatedInStartStartBeforeTheFirstFixedStep) {
  auto a = MakeRecorder("a");
  events.clear();
  a->onStart = [this] { MakeRecorder("b"); };
  Step(0.02);
  // The start phase also picks up objects made during it, so b starts before any FixedUpdate and
  // takes part in the whole frame.
  std::vector<std::string> expected{"a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                    "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(events, expected);
}

TEST_F(WorldFixture, ObjectCreatedInUpdateStartsNextFrame) {
  auto a = MakeRecorder("a");
  // 0.005 is a quarter of a fixed step, so the frames in this test add no FixedUpdate entries.
  Step(0.005);
  events.clear();
  bool made = false;
  a->onUpdate = [&] {
    if (!made) MakeRecorder("b");
    made = true;
  };
  Step(0.005);
  // b is awake and enabled but not started, so it gets neither Update nor LateUpdate in the frame
  // that made it.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  events.clear();
  Step(0.005);
  EXPECT_EQ(events.front(), "b.Start");
}

TEST_F(WorldFixture, DestroyIsDeferredToTheEndOfTheFrame) {
  auto a = MakeRecorder("a");
  auto b = MakeRecorder("b");
  Step(0.005);
  events.clear();
  Ref<GameObject> bObject = b->gameObject();
  a->onUpdate = [&] {
    Object::Destroy(bObject);
    EXPECT_TRUE(bObject);  // still live until the end of the frame
  };
  Step(0.005);
  EXPECT_FALSE(bObject);
  EXPECT_FALSE(b);
  // The doomed object still receives Update and LateUpdate in this frame; its OnDisable and
  // OnDestroy follow after everyone's LateUpdate.
  std::vector<std::string> expected{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                    "b.OnDestroy"};
  EXPECT_EQ(events, expected);
  EXPECT_THROW(b->Update(), NullReferenceException);
}

TEST_F(WorldFixture, DestroyImmediateActsAtOnceChildrenFirst) {
  auto parent = MakeRecorder("p");
  auto child = MakeRecorder("c");
  child->transform()->SetParent(parent->transform());
  events.clear();
  Object::DestroyImmediate(parent->gameObject());
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(WorldFixture, DestroyingAComponentLeavesItsObject) {
  auto a = MakeRecorder("a");
  auto go = a->gameObject();
  // Given a component, Destroy removes just that component; the game object stays.
  Object::Destroy(a);
  Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(go);
  EXPECT_FALSE(go->GetComponent<Recorder>());
}

TEST_F(WorldFixture, ExceptionInOneUpdateDoesNotStopTheOthers) {
  NewComponent<Thrower>("t");
  MakeRecorder("a");
  Step();
  Step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.Update"), 2);
  // The error is logged once per frame, so two Steps give two entries, and the thrower keeps being
  // updated.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"ArgumentException: bad update", "ArgumentException: bad update"}));
}

TEST_F(WorldFixture, ActivationDeliversEnableAndDisableThroughTheSubtreeOnRealChanges) {
  auto parent = MakeRecorder("p");
  auto child = MakeRecorder("c");
  child->transform()->SetParent(parent->transform());
  events.clear();
  child->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(false);
  // Sets the child's own flag but delivers nothing yet. Activating the parent later reaches the
  // child too, which is why c.OnEnable follows p.OnEnable.
  child->gameObject()->SetActive(true);  // still under an inactive parent
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "p.OnEnable", "c.OnEnable"}));
  events.clear();
  child->set_enabled(false);
  // Setting the same value again is not a change and delivers no second OnDisable.
  child->set_enabled(false);
  child->set_enabled(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(WorldFixture, AwakeWaitsForTheObjectToBecomeActive) {
  auto go = NewObject("r");
  go->SetActive(false);
  // Adding to an inactive object holds back Awake as well as OnEnable; both come on activation.
  go->AddComponent<Recorder>();
  EXPECT_TRUE(events.empty());
  go->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(WorldFixture, FindObjectOfTypeSkipsInactiveObjectsButNotDisabledComponents) {
  auto inactive = MakeRecorder("inactive");
  inactive->gameObject()->SetActive(false);
  EXPECT_FALSE(Object::FindObjectOfType<Recorder>());
  auto disabled = MakeRecorder("disabled");
  disabled->set_enabled(false);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), disabled);
  auto parent = NewObject("parent");
  parent->SetActive(false);
  auto underInactive = MakeRecorder("under");
  underInactive->transform()->SetParent(parent->transform());
  // The recorder under the inactive parent is active by its own flag but not in the hierarchy, so
  // the disabled one is the sole result.
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(WorldFixture, PauseIsDeliveredOnlyOnRealTransitions) {
  MakeRecorder("a");
  Step();
  events.clear();
  world().SetPaused(true);
  world().SetPaused(true);
  Step();  // no frames while paused
  world().SetPaused(false);
  world().SetPaused(false);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST_F(WorldFixture, ClocksFollowTheStepAndTheTimeScale) {
  MakeRecorder("a");
  Step(0.5);  // clamped to a third of a second
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  // The clamp applies to the scaled clock only; the unscaled one reports the full step.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  Time::set_timeScale(0);
  events.clear();
  // With a scale of 0 the frame still runs, but no scaled time is added and so no fixed step falls
  // due.
  Step(0.1);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.FixedUpdate"), 0);
  // Real time ignores both the clamp and the scale: 0.5 + 0.1 = 0.6.
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.6f);
  Time::set_timeScale(1);
  for (int i = 0; i < 5; ++i) Step(1.0 / 60.0);
  // Frames count whatever the time scale: one long, one at scale 0 and five ordinary ones make 7.
  EXPECT_EQ(Time::frameCount(), 7);
}

TEST_F(WorldFixture, FixedStepsFollowTheScaledAccumulator) {
  MakeRecorder("a");
  // A frame of 1/60 s is shorter than a 0.02 s fixed step, so time left over must carry into later
  // frames; without that no fixed step would run.
  Steps(60, 1.0 / 60.0);  // one second: fifty fixed steps
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.FixedUpdate"), 50);
}
