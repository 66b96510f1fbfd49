/*
 * Pins when coroutines start, resume and stop in relation to their host and the frame. Small
 * routines append to a shared trace, and each test starts them on a Host, advances with Step and
 * compares the exact order. Coroutine handles are used to ask whether a routine still runs, to
 * stop it, or to wait for it from another one.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

class Host : public MonoBehaviour {};

std::vector<std::string> trace;

// The name is taken by value because the routine outlives the call that starts it; a reference to
// a temporary would dangle after the first wait. With n = 2 it writes .0 at the start, .1 in one
// frame, then .2 and .end together in the next.
Routine Stepper(std::string name, int n) {
  trace.push_back(name + ".0");
  for (int i = 1; i <= n; ++i) {
    co_await NextFrame();
    trace.push_back(name + "." + std::to_string(i));
  }
  trace.push_back(name + ".end");
}

Routine Outer() {
  trace.push_back("outer.begin");
  co_await Stepper("inner", 2);
  trace.push_back("outer.after");
}

Routine Throws() {
  co_await NextFrame();
  throw InvalidOperationException("routine failed");
}

// The await is inside the try block because a nested routine's exception is rethrown there.
Routine CatchesInner() {
  try {
    co_await Throws();
  } catch (const InvalidOperationException&) {
    trace.push_back("caught");
  }
}

Routine WaitsSeconds(float s) {
  co_await WaitForSeconds(s);
  trace.push_back("waited@" + std::to_string(Time::frameCount()));
}

Routine WaitsFixed() {
  co_await WaitForFixedUpdate();
  trace.push_back(Time::inFixedTimeStep() ? "fixed" : "not-fixed");
}

// Waits for a routine that was started separately, unlike Outer, which runs the inner one as part
// of itself.
Routine WaitsFor(Coroutine other) {
  co_await other;
  trace.push_back("other-ended@" + std::to_string(Time::frameCount()));
}

class RoutineFixture : public HeadlessWorld {
 protected:
  // The trace outlives each fixture, so it is cleared before every test.
  RoutineFixture() { trace.clear(); }
};

}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideTheStarter) {
  auto host = NewComponent<Host>();
  Coroutine c = host->StartCoroutine(Stepper("a", 2));
  EXPECT_EQ(trace, (std::vector<std::string>{"a.0"}));
  EXPECT_TRUE(c.IsRunning());
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.0", "a.1", "a.2", "a.end"}));
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineFixture, DeactivationStopsButDisablingDoesNot) {
  auto host = NewComponent<Host>();
  host->StartCoroutine(Stepper("a", 5));
  host->set_enabled(false);
  Step();
  EXPECT_EQ(trace.back(), "a.1");
  // Deactivation ends the routine, and activating the object again does not bring it back.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Step();
  Step();
  EXPECT_EQ(trace.back(), "a.1");  // stopped for good, no final call
}

TEST_F(RoutineFixture, DestructionStopsTheRoutine) {
  auto host = NewComponent<Host>();
  Coroutine c = host->StartCoroutine(Stepper("a", 5));
  // Destruction waits for the end of the frame, so the routine still gets its a.1 step during the
  // next Step.
  Object::Destroy(host->gameObject());
  Step();
  EXPECT_FALSE(c.IsRunning());
  Step();
  EXPECT_EQ(trace.back(), "a.1");
}

TEST_F(RoutineFixture, StartingOnAnInactiveHostIsRefused) {
  auto host = NewComponent<Host>("Sleeper");
  host->gameObject()->SetActive(false);
  Coroutine c = host->StartCoroutine(Stepper("a", 1));
  EXPECT_FALSE(c);
  // The refusal comes before the body runs at all; not even a.0 is written.
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Coroutine couldn't be started because the the game object 'Sleeper' is inactive!"}));
}

TEST_F(RoutineFixture, StoppedByHandleMakesNoFurtherCall) {
  auto host = NewComponent<Host>();
  Coroutine c = host->StartCoroutine(Stepper("a", 3));
  Step();
  host->StopCoroutine(c);
  host->StopCoroutine(c);  // harmless
  // An empty handle is accepted and stops nothing.
  host->StopCoroutine(Coroutine());
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.0", "a.1"}));
}

TEST_F(RoutineFixture, NestedRoutineRunsAtTheAwaitAndTheOuterResumesInTheFrameItEnds) {
  auto host = NewComponent<Host>();
  host->StartCoroutine(Outer());
  EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner.0"}));
  Step();
  Step();
  // The inner routine ends in the second frame and the outer goes on in that same frame, with no
  // extra one in between.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner.0", "inner.1", "inner.2", "inner.end",
                                             "outer.after"}));
}

TEST_F(RoutineFixture, ExceptionsEndTheRoutineAndAreLoggedOrCaughtByTheOuter) {
  auto host = NewComponent<Host>();
  Coroutine c = host->StartCoroutine(Throws());
  host->StartCoroutine(CatchesInner());
  Step();
  EXPECT_FALSE(c.IsRunning());
  // Just one error is logged: the routine started directly has nobody to catch its exception,
  // while the other one's is handled by CatchesInner.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"InvalidOperationException: routine failed"}));
  EXPECT_EQ(trace, (std::vector<std::string>{"caught"}));
}

TEST_F(RoutineFixture, WaitsResumeOnTheirOwnClocks) {
  auto host = NewComponent<Host>();
  host->StartCoroutine(WaitsSeconds(0.05f));
  host->StartCoroutine(WaitsSeconds(0));
  host->StartCoroutine(WaitsFixed());
  // Time reaches 0.02, 0.04, 0.06 and 0.08. The fixed step comes before the frame's ordinary
  // resumes, the zero wait ends in frame 1, and 0.05 seconds have first passed in frame 3.
  for (int i = 0; i < 4; ++i) Step(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "waited@1", "waited@3"}));
}

TEST_F(RoutineFixture, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
  auto host = NewComponent<Host>();
  Coroutine target = host->StartCoroutine(Stepper("t", 2));
  host->StartCoroutine(WaitsFor(target));
  Coroutine ended = host->StartCoroutine(Stepper("e", 0));
  // With n = 0 the routine finished inside StartCoroutine, so this waiter writes frame 0 before
  // any Step.
  host->StartCoroutine(WaitsFor(ended));  // already over: continues at once
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"t.0", "e.0", "e.end", "other-ended@0", "t.1", "t.2", "t.end",
                                             "other-ended@2"}));
}

TEST_F(RoutineFixture, StoppingItselfFromInsideIsSafe) {
  auto host = NewComponent<Host>();
  // The host is a parameter and not a capture: parameters are copied into the coroutine's frame,
  // while captures stay in the lambda object.
  auto self = [](Ref<Host> h) -> Routine {
    co_await NextFrame();
    // This stops the very routine that is executing, so its frame has to stay alive until the body
    // reaches its next wait.
    h->gameObject()->SetActive(false);
    trace.push_back("after-deactivate");  // runs to the next wait, then ends
    co_await NextFrame();
    trace.push_back("never");
  };
  host->StartCoroutine(self(host));
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"after-deactivate"}));
}
