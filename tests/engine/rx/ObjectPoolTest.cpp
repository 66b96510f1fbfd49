/*
 * Checks the life of pooled objects: renting, returning, clearing, shrinking, timed shrinking and
 * preloading over several frames. A recording subclass numbers the instances it creates and logs
 * the hooks, so the tests can tell which object was touched and in what order. The pool works as a
 * queue, oldest first, and must ignore objects destroyed while they wait. Timers and preloads
 * advance only as the world is stepped, and have to end once their pool is disposed or deleted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/rx/ObjectPool.h"
#include "engine/rx/RxSystem.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

class Pooled : public MonoBehaviour {};

// Makes "P0", "P1", ... and records the hooks it sees; can be told to fail creating.
class RecordingPool : public ObjectPool<Pooled> {
 public:
  std::vector<std::string> calls;
  int created = 0;
  // Compared with the number created so far, so 3 makes the fourth creation throw; -1 never
  // matches.
  int failAt = -1;

 protected:
  Ref<Pooled> CreateInstance() override {
    // Throwing before the counter moves means that a later attempt fails again too.
    if (created == failAt) throw InvalidOperationException("no more");
    auto go = GameObject::Create("P" + std::to_string(created++));
    return go->AddComponent<Pooled>();
  }
  void OnBeforeRent(const Ref<Pooled>& p) override {
    calls.push_back("rent " + p->name());
    // The base hook is what activates the object, so the override has to call it.
    ObjectPool::OnBeforeRent(p);
  }
  void OnClear(const Ref<Pooled>& p) override {
    calls.push_back("clear " + p->name());
    ObjectPool::OnClear(p);
  }
};

class ObjectPoolTest : public HeadlessWorld {
 protected:
  // Fills the queue with n fresh instances, oldest first.
  std::vector<Ref<Pooled>> Fill(RecordingPool& pool, int n) {
    std::vector<Ref<Pooled>> out;
    // All n are rented before any is returned; returning inside this loop would hand out the same
    // instance again and again.
    for (int i = 0; i < n; ++i) out.push_back(pool.Rent());
    for (auto& p : out) pool.Return(p);
    // Drops the hooks recorded while filling, so a test sees only those of its own calls.
    pool.calls.clear();
    return out;
  }
};

TEST_F(ObjectPoolTest, RentReusesReturnedInstancesOldestFirst) {
  RecordingPool pool;
  auto a = pool.Rent();
  auto b = pool.Rent();
  EXPECT_EQ(pool.created, 2);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  pool.Return(a);
  pool.Return(b);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_TRUE(pool.Rent() == a);
  EXPECT_TRUE(pool.Rent() == b);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(pool.created, 2);
  EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjectPoolTest, ReturningNoneThrowsAndQueuesNothing) {
  RecordingPool pool;
  auto dead = pool.Rent();
  Object::DestroyImmediate(dead->gameObject());
  EXPECT_THROW(pool.Return(Ref<Pooled>()), ArgumentNullException);
  // A reference to a destroyed component counts as null, so it is refused just like an empty one.
  EXPECT_THROW(pool.Return(dead), ArgumentNullException);
  EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjectPoolTest, InstancesDestroyedWhileWaitingAreSkipped) {
  RecordingPool pool;
  auto items = Fill(pool, 3);
  Object::DestroyImmediate(items[0]->gameObject());
  // Count leaves out the destroyed instance even before a rent has passed over it.
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_TRUE(pool.Rent() == items[1]);
  Object::DestroyImmediate(items[2]->gameObject());
  pool.Clear();
  EXPECT_TRUE(pool.calls == (std::vector<std::string>{"rent P1"}));  // OnClear never sees a dead one
}

TEST_F(ObjectPoolTest, ClearDestroysEveryWaitingInstance) {
  RecordingPool pool;
  auto items = Fill(pool, 2);
  pool.Clear(true);
  // With true, the rent hook runs on each instance just before it is cleared.
  EXPECT_EQ(pool.calls, (std::vector<std::string>{"rent P0", "clear P0", "rent P1", "clear P1"}));
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_TRUE(items[0]->gameObject()->activeSelf());  // the rent hook ran; the destroy is deferred
  Step();
  EXPECT_FALSE(items[0]);
  EXPECT_FALSE(items[1]);
}

TEST_F(ObjectPoolTest, ShrinkKeepsTheLargerOfMinSizeAndTheRatioShare) {
  struct Case {
    float ratio;
    int minSize;
    int kept;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The number kept is the ratio's share of 10 rounded down, or minSize if larger, and at most the
  // 10 there are. The ratio is held to 0 to 1 and NaN acts as 0: 0.35 keeps 3, and 0.1 with a
  // minimum of 20 keeps 10.
  for (const Case& c : {Case{0.5f, 0, 5}, Case{0.35f, 0, 3}, Case{2.0f, 0, 10}, Case{-1.0f, 3, 3}, Case{nan, 2, 2},
                        Case{0.1f, 20, 10}, Case{0.0f, -5, 0}}) {
    RecordingPool pool;
    auto items = Fill(pool, 10);
    pool.Shrink(c.ratio, c.minSize);
    EXPECT_EQ(pool.Count(), c.kept) << c.ratio << " " << c.minSize;
    if (c.kept < 10) {
      EXPECT_EQ(pool.calls.front(), "clear P0");  // the oldest go first
    }
    if (c.kept > 0 && c.kept < 10) {
      // With 5 kept, P0 to P4 are gone and the next one rented is items[5].
      EXPECT_TRUE(pool.Rent() == items[10 - c.kept]);
    }
  }
}

TEST_F(ObjectPoolTest, DisposeClearsAndThenRefusesRentAndReturn) {
  RecordingPool pool;
  auto items = Fill(pool, 1);
  auto out = pool.Rent();
  pool.Return(out);
  pool.Dispose();
  // A second Dispose does nothing, so only one clear is recorded below.
  pool.Dispose();
  EXPECT_EQ(pool.calls, (std::vector<std::string>{"rent P0", "clear P0"}));
  EXPECT_THROW(pool.Rent(), ObjectDisposedException);
  EXPECT_THROW(pool.Return(out), ObjectDisposedException);
}

TEST_F(ObjectPoolTest, ShrinkTimerRunsUntilDisposedOrThePoolIsGone) {
  auto pool = std::make_unique<RecordingPool>();
  Fill(*pool, 8);
  auto timer = pool->StartShrinkTimer(TimeSpan::FromSeconds(1), 0.5f, 1);
  // Ten steps of 0.1 s make one timer period, and each period halves the pool: 8 to 4, then 4 to
  // 2.
  Steps(10, 0.1);
  EXPECT_EQ(pool->Count(), 4);
  Steps(10, 0.1);
  EXPECT_EQ(pool->Count(), 2);
  timer.Dispose();
  Steps(20, 0.1);
  EXPECT_EQ(pool->Count(), 2);

  auto second = pool->StartShrinkTimer(TimeSpan::FromSeconds(1), 0.0f, 0);
  pool->Dispose();
  Steps(10, 0.1);
  EXPECT_TRUE(second.IsDisposed());

  auto other = std::make_unique<RecordingPool>();
  auto third = other->StartShrinkTimer(TimeSpan::FromSeconds(1), 0.0f, 0);
  // Deleting the pool without disposing its timer must end the timer by itself rather than leave
  // it running on a dead pool.
  other.reset();
  Steps(10, 0.1);
  EXPECT_TRUE(third.IsDisposed());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ObjectPoolTest, PreloadFillsUpToTheCountInBatchesThenYieldsOnce) {
  RecordingPool pool;
  Fill(pool, 1);
  std::vector<int> countsAtDone;
  pool.PreloadAsync(6, 2).Subscribe([&](Unit) { countsAtDone.push_back(pool.Count()); });
  std::vector<int> counts;
  for (int i = 0; i < 4; ++i) {
    Step();
    counts.push_back(pool.Count());
  }
  // The target of 6 includes the one already waiting. Batches of 2 give 3 and 5, and the last
  // batch adds just one.
  EXPECT_EQ(counts, (std::vector<int>{3, 5, 6, 6}));
  EXPECT_EQ(countsAtDone, (std::vector<int>{6}));
  EXPECT_EQ(pool.created, 6);
  EXPECT_FALSE(pool.Rent()->gameObject() == nullptr);
  // A batch size of zero is refused by the call itself, before anyone subscribes.
  EXPECT_THROW(pool.PreloadAsync(3, 0), ArgumentOutOfRangeException);
}

TEST_F(ObjectPoolTest, PreloadStopsOnDisposeOnFailureAndWithThePool) {
  RecordingPool pool;
  auto sub = pool.PreloadAsync(10, 2).Subscribe([](Unit) { ADD_FAILURE() << "cancelled preload finished"; });
  Step();
  sub.Dispose();
  Steps(3);
  // The one step made a batch of two; after the subscription is disposed no more are added.
  EXPECT_EQ(pool.Count(), 2);

  // Two exist already, so the next preload creates P2 and then throws on the fourth. P2 stays in
  // the pool, the error goes to the log and the subscriber is never told it is done.
  pool.failAt = 3;
  bool done = false;
  pool.PreloadAsync(10, 2).Subscribe([&](Unit) { done = true; });
  Steps(3);
  EXPECT_FALSE(done);
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"InvalidOperationException: no more"}));

  auto gone = std::make_unique<RecordingPool>();
  auto orphan = gone->PreloadAsync(10, 1).Subscribe([](Unit) {});
  gone.reset();
  Steps(2);
  // Once the pool is gone, the preload must also have removed its entry from the system that steps
  // it.
  EXPECT_EQ(world().GetSystem<RxSystem>().entryCount(), 0u);
}

}  // namespace
