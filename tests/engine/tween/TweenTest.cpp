#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

class Host : public MonoBehaviour {};

// Records the tweened value seen by Update and by LateUpdate.
class Observer : public MonoBehaviour {
 public:
  Ref<Transform> watched;
  std::vector<float> inUpdate, inLateUpdate;
  void Update() override { inUpdate.push_back(watched->position().x); }
  void LateUpdate() override { inLateUpdate.push_back(watched->position().x); }
};

std::vector<std::string> trace;

std::string Label(std::string prefix, int n) {
  prefix += std::to_string(n);
  return prefix;
}

Routine AwaitTween(Tween t) {
  trace.push_back("wait");
  co_await t.WaitForCompletion();
  trace.push_back(Label("resumed@", Time::frameCount()));
}

class TweenFixture : public HeadlessWorld {
 protected:
  TweenFixture() { trace.clear(); }
  int ActiveTweens() { return world().GetSystem<TweenSystem>().activeCount(); }
};

}  // namespace

TEST_F(TweenFixture, JumpFollowsTheArcAndLandsExactlyOnTheEnd) {
  auto go = NewObject();
  // Hand-computed points of a two-jump arc from the origin to (4, 2, 8), power 3, linear.
  struct Point {
    float x, y, z;
  };
  const std::vector<Point> expected = {
      {0.5f, 2.71875f, 1.0f},                        // u 1/8: rising, bump OutQuad(0.5) = 0.75
      {1.0f, 3.875f, 2.0f},                          // u 1/4: first top
      {1.5f, 3.46875f, 3.0f},                        // falling: bump OutQuad(1 - 0.5)
      {2.0f, 1.5f, 4.0f},                            // u 1/2: touches down between the jumps
      {2.5f, 3.96875f, 5.0f}, {3.0f, 4.875f, 6.0f},  // second top
      {3.5f, 4.21875f, 7.0f},
  };
  int completions = 0;
  Tween t =
      Tweens::DOJump(go->transform(), {4, 2, 8}, 3, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  for (const Point& p : expected) {
    Step(0.125);
    Vector3 v = go->transform()->position();
    EXPECT_FLOAT_EQ(v.x, p.x);
    EXPECT_FLOAT_EQ(v.y, p.y);
    EXPECT_FLOAT_EQ(v.z, p.z);
  }
  EXPECT_TRUE(t.IsActive());
  Step(0.125);
  EXPECT_TRUE(go->transform()->position().Equals({4, 2, 8}));
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 1);

  // Steps that do not add up exactly still land bit for bit on the end.
  go->transform()->set_position({0.1f, 0.3f, 0.7f});
  Tweens::DOJump(go->transform(), {1.3f, -0.7f, 2.9f}, 0.4f, 1, 0.3f);
  Steps(4, 0.1);
  EXPECT_TRUE(go->transform()->position().Equals({1.3f, -0.7f, 2.9f}));
}

TEST_F(TweenFixture, JumpFormulaEdges) {
  Vector3 a{0, 1, 0}, b{2, 3, 4};
  // No jumps count as one; the default ease feeds the same u to every axis.
  EXPECT_TRUE(Tweens::JumpPosition(a, b, 2, 0, 0.3f).Equals(Tweens::JumpPosition(a, b, 2, 1, 0.3f)));
  EXPECT_TRUE(Tweens::JumpPosition(a, b, 2, 3, 0).Equals(a));
  EXPECT_FLOAT_EQ(Tweens::JumpPosition(a, b, 2, 1, 0.5f).y, 1 + 2 + 2 * 0.75f);

  auto parent = NewObject("Parent");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_localScale({2, 2, 2});
  auto child = NewObject("Child");
  child->transform()->SetParent(parent->transform(), false);
  Tweens::DOLocalJump(child->transform(), {1, 0, 0}, 1, 1, 0.5f).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 1.0f);  // the top, in local units
  EXPECT_FLOAT_EQ(child->transform()->position().y, 2.0f);
  Step(0.25);
  EXPECT_TRUE(child->transform()->position().Equals({12, 0, 0}));
}

TEST_F(TweenFixture, TweensStepBetweenUpdateAndLateUpdate) {
  auto target = NewObject("Target");
  auto observer = NewComponent<Observer>();
  observer->watched = target->transform();
  Step();  // Start
  Tweens::DOMove(target->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_FLOAT_EQ(observer->inUpdate.back(), 0.0f);
  EXPECT_FLOAT_EQ(observer->inLateUpdate.back(), 0.5f);
  // Scaled time: nothing moves at time scale 0, half as fast at 0.5.
  Time::set_timeScale(0);
  Step(0.1);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 0.5f);
  Time::set_timeScale(0.5f);
  Step(0.25);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 0.75f);
}

TEST_F(TweenFixture, IntTweensRoundHalvesToEven) {
  int value = 0;
  std::vector<int> seen;
  Tweens::To([&] { return value; }, [&](int v) { value = v; }, 6, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(value);
  });
  Steps(4, 0.25);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 6}));  // 1.5 -> 2, 4.5 -> 4
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
  auto go = NewObject();
  std::vector<std::string> calls;
  Tween a = Tweens::DOMove(go->transform(), {2, 0, 0}, 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate([&] { calls.push_back("update"); })
                .OnComplete([&] { calls.push_back("complete"); });
  Steps(2, 0.25);
  a.Kill();
  EXPECT_FALSE(a.IsActive());
  Step(0.25);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update"}));

  // Completing: the end value, then the update and completion callbacks, once.
  int count = 5;
  std::vector<std::string> text;
  Tween b = Tweens::To([&] { return count; }, [&](int v) { count = v; }, 0, 1.0f)
                .OnUpdate([&] { text.push_back(Label("u", count)); })
                .OnComplete([&] { text.push_back("done"); });
  b.Kill(true);  // before its first step: the start is read, then the end is set
  b.Kill(true);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(text, (std::vector<std::string>{"u0", "done"}));
  Step();
  EXPECT_EQ(text.size(), 2u);

  // An empty handle and a finished one ignore everything.
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill(true);
  empty.SetEase(Ease::InQuad).OnComplete([] { FAIL(); });
  b.OnComplete([] { FAIL(); });
  Step();
}

TEST_F(TweenFixture, LinkedTweensDieWithTheirTargetWithoutCompletion) {
  auto go = NewObject();
  auto owner = NewObject("Owner");
  float value = 0;
  int completions = 0;
  Tween move = Tweens::DOMove(go->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tween linked =
      Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(owner).OnComplete([&] {
        ++completions;
      });
  Step(0.25);
  Object::Destroy(go);
  Object::Destroy(owner);
  EXPECT_TRUE(move.IsActive());  // the objects live to the end of the frame
  Step(0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  float frozen = value;
  Step(0.25);
  move.Kill(true);
  EXPECT_EQ(value, frozen);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ActiveTweens(), 0);
  EXPECT_TRUE(Errors().empty());

  // A scene load ends the tweens that have no target; linked ones live as long as it does.
  auto keeper = NewObject("Keeper");
  Object::DontDestroyOnLoad(keeper);
  Tween loose = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f);
  Tween kept = Tweens::DOMove(keeper->transform(), {0, 3, 0}, 1.0f);
  world().SetSceneBuilder([](World&, const std::string&) {});
  world().LoadScene("Next");
  Step();
  EXPECT_FALSE(loose.IsActive());
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenFixture, RoutinesWaitForCompletionOrDeath) {
  auto host = NewComponent<Host>();
  auto go = NewObject();
  Tween t = Tweens::DOMove(go->transform(), {1, 0, 0}, 0.5f);
  host->StartCoroutine(AwaitTween(t));
  Steps(4, 0.125);
  EXPECT_EQ(trace, (std::vector<std::string>{"wait", "resumed@4"}));  // the frame it completed

  trace.clear();
  Tween dying = Tweens::DOMove(go->transform(), {2, 0, 0}, 10.0f);
  host->StartCoroutine(AwaitTween(dying));
  Step();
  Object::Destroy(go);
  Step();  // destroyed at the end of frame 6
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"wait", "resumed@7"}));

  trace.clear();
  host->StartCoroutine(AwaitTween(t));  // already complete: no wait at all
  EXPECT_EQ(trace, (std::vector<std::string>{"wait", "resumed@7"}));
}

TEST_F(TweenFixture, DurationsOfZeroOrLessCompleteAtTheFirstStep) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    float value = 3;
    std::vector<float> seen;
    int completions = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 7.0f, duration)
        .OnUpdate([&] { seen.push_back(value); })
        .OnComplete([&] { ++completions; });
    Time::set_timeScale(0);  // even a frozen frame is a first step
    Step();
    Time::set_timeScale(1);
    EXPECT_EQ(seen, (std::vector<float>{7.0f}));
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenFixture, FailingCallbacksAreLoggedAndTheFrameGoesOn) {
  float a = 0, b = 0;
  int updates = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).OnUpdate([&] {
    ++updates;
    throw InvalidOperationException("update failed");
  });
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).OnComplete([] {
    throw InvalidOperationException("complete failed");
  });
  // A setter that cannot write ends its tween after one report.
  Tweens::To([] { return 0.0f; }, [](float) { ThrowNullReference(); }, 1.0f, 0.5f);
  Steps(3, 0.25);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "InvalidOperationException: update failed");
  EXPECT_EQ(errors[1].rfind("NullReferenceException", 0), 0u);
  EXPECT_EQ(errors[3], "InvalidOperationException: complete failed");
  EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(TweenFixture, CallbacksMayStartAndKillTweens) {
  auto go = NewObject();
  Tween second;
  Tween first = Tweens::DOMove(go->transform(), {1, 0, 0}, 0.1f).OnComplete([&] {
    second = Tweens::DOMove(go->transform(), {1, 5, 0}, 0.1f).SetEase(Ease::Linear);
  });
  Tween victim = Tweens::DOScale(go->transform(), 3, 1.0f);
  Tweens::DOMove(go->transform(), {0, 0, 0}, 1.0f).OnUpdate([&] { victim.Kill(); }).Kill();
  first.OnUpdate([&] { victim.Kill(); });
  Step(0.1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(go->transform()->localScale().Equals({1, 1, 1}));  // killed before its step
  EXPECT_TRUE(second.IsActive());
  EXPECT_TRUE(go->transform()->position().Equals({1, 0, 0}));  // the new one steps next frame
  Step(0.1);
  EXPECT_TRUE(go->transform()->position().Equals({1, 5, 0}));
}
