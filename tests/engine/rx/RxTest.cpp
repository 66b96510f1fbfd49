#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Rx.h"
#include "engine/rx/RxSystem.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

std::vector<std::string> trace;

class LateRecorder : public MonoBehaviour {
 public:
  void LateUpdate() override { trace.push_back("LateUpdate"); }
};

// A component holding an event, like a button's onClick.
class EventHolder : public MonoBehaviour {
 public:
  Event<> onClick;
};

// The shape a colour sync uses: a per-frame flag, changes only, the first one skipped,
// living as long as the component's object.
class FlagWatcher : public MonoBehaviour {
 public:
  bool flag = true;
  std::vector<bool> seen;
  void Awake() override {
    Rx::EveryLateUpdate(this)
        .Select([this](std::int64_t) { return flag; })
        .DistinctUntilChanged()
        .Skip(1)
        .Subscribe([this](bool v) { seen.push_back(v); })
        .AddTo(this);
  }
};

class RxFixture : public HeadlessWorld {
 protected:
  RxFixture() { trace.clear(); }
};

using RxLateUpdate = RxFixture;
using RxEvents = RxFixture;
using RxSubscription = RxFixture;
using RxInterval = RxFixture;

TEST_F(RxLateUpdate, YieldsAfterLateUpdateWhileTheHostIsActiveAndEndsWithIt) {
  auto host = NewComponent<LateRecorder>();
  std::vector<std::int64_t> values;
  Rx::EveryLateUpdate(host).Subscribe([&](std::int64_t n) {
    values.push_back(n);
    trace.push_back("value");
  });
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"LateUpdate", "value"}));
  host->gameObject()->SetActive(false);
  Steps(2);
  host->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(values, (std::vector<std::int64_t>{0, 1}));  // counts what it yielded
  Object::Destroy(host->gameObject());
  Step();
  Step();
  EXPECT_EQ(values.size(), 3u);  // the frame of the deferred destroy still yields
  EXPECT_EQ(world().GetSystem<RxSystem>().entryCount(), 0u);
}

TEST_F(RxLateUpdate, WatchingAFlagPassesOnlyLaterChanges) {
  auto watcher = NewComponent<FlagWatcher>();
  for (bool f : {true, true, false, false, true, true}) {
    watcher->flag = f;
    Step();
  }
  EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true}));
  Object::Destroy(watcher->gameObject());
  Steps(2);  // disposed at the destroy, let go of by the next frame
  EXPECT_EQ(world().GetSystem<RxSystem>().entryCount(), 0u);
  EXPECT_EQ(world().GetSystem<RxSystem>().watchCount(), 0u);
}

TEST_F(RxLateUpdate, EmptyOrDeadHostIsRejected) {
  auto go = NewObject();
  Object::DestroyImmediate(go);
  EXPECT_THROW(Rx::EveryLateUpdate(go), ArgumentNullException);
  EXPECT_THROW(Rx::EveryLateUpdate(Ref<Component>()), ArgumentNullException);
}

TEST_F(RxLateUpdate, SubscriptionsMadeWhileYieldingWaitForTheNextFrame) {
  auto host = NewComponent<LateRecorder>();
  int inner = 0;
  auto stream = Rx::EveryLateUpdate(host);
  stream.Subscribe([&](std::int64_t) { stream.Subscribe([&](std::int64_t) { ++inner; }); });
  Step();
  EXPECT_EQ(inner, 0);
  Step();
  EXPECT_EQ(inner, 1);  // one added in frame 1 ran; the one added in frame 2 waits
}

TEST_F(RxLateUpdate, ThrowingSubscriberIsLoggedAndOthersGoOn) {
  auto host = NewComponent<LateRecorder>();
  int calls = 0, others = 0;
  Rx::EveryLateUpdate(host).Subscribe([&](std::int64_t) {
    ++calls;
    throw InvalidOperationException("boom");
  });
  Rx::EveryLateUpdate(host).Select([](std::int64_t n) { return n; }).Subscribe([&](std::int64_t) { ++others; });
  Steps(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(others, 2);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"InvalidOperationException: boom", "InvalidOperationException: boom"}));
}

TEST_F(RxEvents, OperatorStateBelongsToEachSubscription) {
  Event<int> e;
  auto skipped = Rx::FromEvent(e).Skip(1);
  std::vector<int> a, b;
  skipped.Subscribe([&](int v) { a.push_back(v); });
  e.Invoke(1);
  skipped.Subscribe([&](int v) { b.push_back(v); });
  e.Invoke(2);
  e.Invoke(3);
  EXPECT_EQ(a, (std::vector<int>{2, 3}));
  EXPECT_EQ(b, (std::vector<int>{3}));
}

TEST_F(RxEvents, DistinctTreatsNaNAsEqualAndSelectMaps) {
  Event<float> e;
  std::vector<std::string> seen;
  Rx::FromEvent(e)
      .DistinctUntilChanged()
      .Select([](float f) { return std::isnan(f) ? std::string("nan") : std::to_string(static_cast<int>(f)); })
      .Subscribe([&](const std::string& s) { seen.push_back(s); });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float f : {nan, nan, 1.0f, 1.0f, 2.0f, 1.0f}) e.Invoke(f);
  EXPECT_EQ(seen, (std::vector<std::string>{"nan", "1", "2", "1"}));
}

TEST_F(RxEvents, BadArgumentsAreRejected) {
  Event<> e;
  EXPECT_THROW(Rx::FromEvent(e).Skip(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(Rx::FromEvent(e).Subscribe(nullptr), ArgumentNullException);
}

TEST_F(RxEvents, ClickValueComesAfterEarlierListenersAndAThrowDoesNotStopTheRest) {
  Event<> click;
  std::vector<std::string> order;
  click.AddListener([&] { order.push_back("wired"); });
  auto sub = Rx::FromEvent(click).Subscribe([&](Unit) {
    order.push_back("stream");
    throw ArgumentException("bad click");
  });
  click.AddListener([&] { order.push_back("later"); });
  click.Invoke();
  click.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"wired", "stream", "later", "wired", "stream", "later"}));
  EXPECT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0], "ArgumentException: bad click");
  sub.Dispose();
  sub.Dispose();
  EXPECT_EQ(click.listenerCount(), 2);
}

TEST_F(RxEvents, DisposingInsideTheSubscriberStopsAtOnce) {
  Event<int> e;
  std::vector<int> seen;
  Subscription sub;
  sub = Rx::FromEvent(e).Subscribe([&](int v) {
    seen.push_back(v);
    sub.Dispose();
  });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(RxEvents, EventOwnerMayDieBeforeTheSubscription) {
  auto holder = NewComponent<EventHolder>("Button");
  int clicks = 0;
  auto sub = Rx::FromEvent(holder->onClick, holder).Subscribe([&](Unit) { ++clicks; });
  holder->onClick.Invoke();
  Object::DestroyImmediate(holder->gameObject());
  sub.Dispose();  // must not touch the destroyed event
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(RxSubscription, AddToAnObjectDisposesAtItsDeferredDestroy) {
  Event<> e;
  auto panel = NewObject("Panel");
  int clicks = 0;
  auto sub = Rx::FromEvent(e).Subscribe([&](Unit) { ++clicks; }).AddTo(panel);
  Object::Destroy(panel);
  e.Invoke();  // still live until the end of the frame
  EXPECT_FALSE(sub.IsDisposed());
  Step();
  EXPECT_TRUE(sub.IsDisposed());
  EXPECT_EQ(e.listenerCount(), 0);
  e.Invoke();
  EXPECT_EQ(clicks, 1);
}

TEST_F(RxSubscription, AddToAComponentEndsWithThatComponentAlone) {
  Event<> invoked, idle;
  auto comp = NewComponent<LateRecorder>();
  int clicks = 0;
  Rx::FromEvent(invoked).Subscribe([&](Unit) { ++clicks; }).AddTo(comp);
  auto quiet = Rx::FromEvent(idle).Subscribe([](Unit) {}).AddTo(comp);
  Object::DestroyImmediate(comp);
  invoked.Invoke();  // its object lives on; the value is not delivered
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(invoked.listenerCount(), 0);
  Step();  // nothing delivered to the other; the frame's watch releases it
  EXPECT_TRUE(quiet.IsDisposed());
  EXPECT_EQ(idle.listenerCount(), 0);
}

TEST_F(RxSubscription, AddToAGoneObjectDisposesAtOnce) {
  Event<> e;
  auto go = NewObject();
  Object::DestroyImmediate(go);
  auto sub = Rx::FromEvent(e).Subscribe([](Unit) {}).AddTo(go);
  EXPECT_TRUE(sub.IsDisposed());
  EXPECT_EQ(e.listenerCount(), 0);
  EXPECT_TRUE(Subscription().IsDisposed());
  Subscription().Dispose();
}

TEST_F(RxSubscription, CopiedObjectDoesNotShareTheOriginalsSubscriptions) {
  Event<> e;
  auto original = NewObject("Original");
  auto sub = Rx::FromEvent(e).Subscribe([](Unit) {}).AddTo(original);
  auto copy = Object::Instantiate(original);
  ASSERT_TRUE(copy);
  Object::DestroyImmediate(copy);
  EXPECT_FALSE(sub.IsDisposed());
  Object::DestroyImmediate(original);
  EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(RxSubscription, HandleOutlivesTheWorld) {
  auto sub = Rx::EveryUpdate().Subscribe([](std::int64_t) {});
  auto host = NewComponent<LateRecorder>();
  auto bound = Rx::EveryLateUpdate(host).Subscribe([](std::int64_t) {}).AddTo(host);
  Step();
  world_.reset();
  sub.Dispose();
  EXPECT_TRUE(bound.IsDisposed());
}

TEST_F(RxInterval, TicksEveryPeriodOfScaledTimeAtMostOncePerFrame) {
  std::vector<int> frames;
  auto sub = Rx::Interval(TimeSpan::FromSeconds(0.5)).Subscribe([&](std::int64_t n) {
    EXPECT_EQ(n, static_cast<std::int64_t>(frames.size()));
    frames.push_back(Time::frameCount());
  });
  Steps(10, 0.1);
  EXPECT_EQ(frames, (std::vector<int>{5, 10}));
  Time::set_timeScale(0);
  Steps(10, 0.1);
  EXPECT_EQ(frames.size(), 2u);
  Time::set_timeScale(1);
  sub.Dispose();
  Rx::Interval(TimeSpan::FromSeconds(0.05)).Subscribe([&](std::int64_t) { frames.push_back(-1); });
  Steps(2, 0.3);  // each frame spans six periods
  EXPECT_EQ(std::count(frames.begin(), frames.end(), -1), 2);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RxInterval, PeriodNotAboveZeroLogsOnceAndNeverTicks) {
  for (auto period : {TimeSpan::Zero, TimeSpan::FromSeconds(-1)}) {
    log().Clear();
    int ticks = 0;
    Rx::Interval(period).Subscribe([&](std::int64_t) { ++ticks; });
    Steps(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Interval: period must be greater than zero; no ticks."}));
  }
}

}  // namespace
