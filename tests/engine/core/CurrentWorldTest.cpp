// The static entry points find the current world in one place and say so when none runs;
// systems and components act on the world they belong to, whichever world is current.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/rx/Rx.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// A plain TEST, so no fixture creates a world. Each case pairs the expected error text with a call
// that returns true when the answer is the neutral one. The calls without a result use the comma
// operator to return true, so for them the log is the real check.
TEST(CurrentWorld, EntryPointsWithoutAWorldLogAnErrorAndGiveANeutralAnswer) {
  ASSERT_EQ(World::Find(nullptr), nullptr);
  ScopedLogCapture log;
  const std::pair<const char*, std::function<bool()>> cases[] = {
      {"Input.GetKey: no world is running", [] { return !Input::GetKey(KeyCode::Space); }},
      {"Input.mousePosition: no world is running", [] { return Input::mousePosition().Equals({0, 0, 0}); }},
      {"Input.touchCount: no world is running", [] { return Input::touchCount() == 0; }},
      {"Physics.Raycast: no world is running; no hit reported.",
       [] { return !Physics::Raycast(Vector3::zero, Vector3::forward); }},
      {"Physics.OverlapSphere: no world is running; no hit reported.",
       [] { return Physics::OverlapSphere(Vector3::zero, 1).empty(); }},
      {"Physics.SyncTransforms: no world is running", [] { return Physics::SyncTransforms(), true; }},
      {"EventSystem.current: no world is running", [] { return !EventSystem::current(); }},
      {"Canvas.ForceUpdateCanvases: no world is running", [] { return Canvas::ForceUpdateCanvases(), true; }},
      {"Application.Quit: no world is running", [] { return Application::Quit(), true; }},
  };
  for (const auto& [error, call] : cases) {
    // Cleared for each case so that the comparison demands exactly one error: a missing, repeated
    // or extra message fails.
    log->Clear();
    EXPECT_TRUE(call()) << error;
    EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{error});
  }
}

// Unlike the queries above, these calls have no neutral answer to fall back on. Input shows the
// split: GetKey logs and returns false, InjectKey throws. SmoothDamp, called with these four
// arguments, needs a running world too.
TEST(CurrentWorld, EntryPointsThatMustActThrowWithoutAWorld) {
  ASSERT_EQ(World::Find(nullptr), nullptr);
  EXPECT_THROW(Time::deltaTime(), InvalidOperationException);
  EXPECT_THROW(Time::set_timeScale(0.5f), InvalidOperationException);
  EXPECT_THROW(GameObject::Create("Orphan"), InvalidOperationException);
  EXPECT_THROW(Input::InjectKey(KeyCode::Space, true), InvalidOperationException);
  EXPECT_THROW(Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f), InvalidOperationException);
  float velocity = 0;
  EXPECT_THROW(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f), InvalidOperationException);
  // A tween handle of no running world is an ended one.
  EXPECT_FALSE(Tween().IsActive());
}

using CurrentWorldOwnership = testing_support::HeadlessWorld;

// The mover belongs to the fixture's world, but the tween and the stream are started while another
// world is current. Both must follow the object they were given, not the current world.
TEST_F(CurrentWorldOwnership, ATweenAndAStreamOnAnObjectRunInThatObjectsWorld) {
  auto mover = NewObject("Mover");
  int ticks = 0;
  {
    // The inner scope destroys this world before the fixture's world is stepped below.
    World other;  // current from here on
    ASSERT_EQ(World::Find(nullptr), &other);
    Tweens::DOMove(mover->transform(), {4, 0, 0}, 0.5f);
    Rx::EveryLateUpdate(mover).Subscribe([&](std::int64_t) { ++ticks; });
    EXPECT_EQ(other.FindSystem<TweenSystem>(), nullptr) << "the other world got no tween";
    other.StepFrames(3);
    EXPECT_EQ(ticks, 0) << "the other world's frames do not drive the stream";
    EXPECT_TRUE(mover->transform()->position().Equals({0, 0, 0}));
  }
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(world().FindSystem<TweenSystem>(), nullptr);
  EXPECT_EQ(world().FindSystem<TweenSystem>()->activeCount(), 1);
  // 40 frames outlast the 0.5 second tween, so the mover has arrived. Exactly 40 ticks also shows
  // that the other world's three frames were neither counted nor made up for later.
  Steps(40);
  EXPECT_TRUE(mover->transform()->position().Equals({4, 0, 0}));
  EXPECT_EQ(ticks, 40);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
