/*
 * Checks delayed calls, interpolations and timers that run as coroutines on a component. Each test
 * starts routines whose callbacks append text to one shared list, moves the simulated clock with
 * Step or Steps, and compares the list. The list therefore shows both what was passed and in which
 * order, including calls made before the starter returns. Some tests set the time scale to 0 to
 * separate scaled time from real time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using namespace MonoBehaviourExtensions;

namespace {

// An empty component; it only gives the coroutines an owner to run on.
class Host : public MonoBehaviour {};

// The recorders capture this and append to calls, so the fixture must outlive the routines that
// hold them.
class Timing : public testing_support::HeadlessWorld {
 protected:
  Timing() { host = NewComponent<Host>(); }
  Ref<Host> host;
  std::vector<std::string> calls;
  ActionFloat RecordFloat(const char* name) {
    return [this, name](float v) {
      char buf[64];
      // %g drops trailing zeros, so a progress of exactly one is recorded as "1" and 0.4f as
      // "0.4".
      std::snprintf(buf, sizeof buf, "%s(%g)", name, v);
      calls.emplace_back(buf);
    };
  }
  ActionInt RecordInt(const char* name) {
    return [this, name](int v) { calls.push_back(std::string(name) + "(" + std::to_string(v) + ")"); };
  }
  Action Record(const char* name) {
    return [this, name] { calls.emplace_back(name); };
  }
  using Calls = std::vector<std::string>;
};

}  // namespace

TEST_F(Timing, FrameWaitsCountCompletedFrames) {
  // A count of zero or less runs the callback inside the starter, before any step.
  CallWaitForFrame(*host, 0, Record("zero"));
  CallWaitForFrame(*host, -3, Record("negative"));
  EXPECT_EQ(calls, (Calls{"zero", "negative"}));
  calls.clear();
  CallWaitForFrame(*host, 1, Record("one"));
  CallWaitForOneFrame(*host, Record("oneFrame"));
  CallWaitForFrame(*host, 3, Record("three"));
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls, (Calls{"one", "oneFrame"}));
  // Two more steps complete the third frame that "three" waits for.
  Steps(2);
  EXPECT_EQ(calls, (Calls{"one", "oneFrame", "three"}));
}

TEST_F(Timing, FixedWaitsCountPhysicsSteps) {
  CallWaitForFixedUpdate(*host, 2, Record("two"));
  CallWaitForOneFixedUpdate(*host, Record("one"));
  Step(0.02);
  EXPECT_EQ(calls, (Calls{"one"}));
  Step(0.02);
  EXPECT_EQ(calls, (Calls{"one", "two"}));
}

TEST_F(Timing, LerpsPassZeroInTheStarterAndExactlyOneBeforeTheCallback) {
  CallLerp(*host, 0.5f, RecordFloat("act"), Record("done"));
  EXPECT_EQ(calls, (Calls{"act(0)"}));
  // Progress is 0.2 / 0.5 = 0.4, then 0.8; the third step reaches 0.6 s and is held to 1.
  Steps(3, 0.2);
  EXPECT_EQ(calls, (Calls{"act(0)", "act(0.4)", "act(0.8)", "act(1)", "done"}));
}

TEST_F(Timing, LerpFamiliesUseTheirOwnClocks) {
  struct Case {
    const char* name;
    // The pointer type also selects which overload each & in the table refers to.
    Coroutine (*start)(MonoBehaviour&, float, ActionFloat, Action);
    double dt;
    int frames;
  };
  // The expected frames are the duration over the step: 0.5 / 0.25 = 2 and 0.5 / 0.02 = 25.
  const Case cases[] = {
      {"frame", &CallLerp, 0.25, 2},          {"smooth", &CallLerpSmooth, 0.25, 2},
      {"fixed", &CallFixedLerp, 0.02, 25},    {"fixedReal", &CallFixedLerpRealTime, 0.02, 25},
      {"realtime", &CallLerpRealtime, 0.25, 2},
  };
  for (const auto& c : cases) {
    calls.clear();
    bool done = false;
    c.start(*host, 0.5f, RecordFloat("act"), [&] { done = true; });
    int steps = 0;
    // The limit of 100 keeps a routine that does not finish from hanging the test.
    while (!done && steps < 100) {
      Step(c.dt);
      ++steps;
    }
    // Summed float steps may need one more step than the exact quotient.
    EXPECT_GE(steps, c.frames) << c.name;
    EXPECT_LE(steps, c.frames + 1) << c.name;
    EXPECT_EQ(calls.back(), "act(1)") << c.name;
  }
}

TEST_F(Timing, FirstStepReachingTheDurationGivesZeroOneCallback) {
  CallLerp(*host, 0.1f, RecordFloat("act"), Record("done"));
  Step(0.2);
  EXPECT_EQ(calls, (Calls{"act(0)", "act(1)", "done"}));
}

TEST_F(Timing, ZeroOrNegativeDurationEndsAtTheNextStepWhateverTheClock) {
  // Scaled time stands still here, so these routines cannot end by elapsed time.
  Time::set_timeScale(0);
  CallLerp(*host, 0, RecordFloat("zero"), Record("zeroDone"));
  CallLerp(*host, -1, RecordFloat("neg"), Record("negDone"));
  Step();
  // Within the step each routine makes its last call and its callback before the next routine
  // runs.
  EXPECT_EQ(calls, (Calls{"zero(0)", "neg(0)", "zero(1)", "zeroDone", "neg(1)", "negDone"}));
}

TEST_F(Timing, StalledClockPassesTheSameProgressAgain) {
  CallLerp(*host, 1, RecordFloat("act"));
  Step(0.25);
  Time::set_timeScale(0);
  Steps(2);
  EXPECT_EQ(calls, (Calls{"act(0)", "act(0.25)", "act(0.25)", "act(0.25)"}));
}

TEST_F(Timing, ProgressWaitOnScaledSecondsOvershootsByUnderOneFrame) {
  CallWaitForSeconds(*host, 1, RecordFloat("t"), Record("done"));
  // Four steps reach 1.2 s, the first total past 1. With the call at zero and the final callback
  // that makes six entries.
  Steps(4, 0.3);
  EXPECT_EQ(calls.size(), 6u);
  const char* expected[] = {"t(0)", "t(0.3)", "t(0.6)", "t(0.9)", "t(1.2)", "done"};
  // Only the first five characters are compared, so rounding in the later digits of the summed
  // times does not matter.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(calls[i].substr(0, 5), std::string(expected[i]).substr(0, 5));
}

TEST_F(Timing, SingleWaitOnScaledSeconds) {
  CallWaitForSeconds(*host, 0.5f, Record("done"));
  Steps(2, 0.2);
  EXPECT_TRUE(calls.empty());
  Step(0.2);
  EXPECT_EQ(calls, (Calls{"done"}));
}

TEST_F(Timing, RealTimeWaitEndsWithExactlyTheSeconds) {
  Time::set_timeScale(0);
  CallWaitForRealTimeSeconds(*host, 0.5f, RecordFloat("e"), Record("done"));
  // The clock reads 0.6 s at the second step, but the reported time is held to 0.5. The zero time
  // scale has no effect on this wait.
  Steps(2, 0.3);
  EXPECT_EQ(calls, (Calls{"e(0)", "e(0.3)", "e(0.5)", "done"}));
}

TEST_F(Timing, TimerTicksFromTwoAndCanTickSeveralTimesInOneStep) {
  CallTimer(*host, 3.5f, 1, RecordInt("tick"), Record("done"));
  EXPECT_TRUE(calls.empty());
  // 13 steps make 3.25 s, which passes the intervals at 1, 2 and 3 s; they are numbered 2, 3 and
  // 4. One more step reaches 3.5 s and ends the timer.
  Steps(13, 0.25);
  EXPECT_EQ(calls, (Calls{"tick(2)", "tick(3)", "tick(4)"}));
  Step(0.25);
  EXPECT_EQ(calls, (Calls{"tick(2)", "tick(3)", "tick(4)", "done"}));
}

TEST_F(Timing, OneLongStepFiresEveryTickItSpans) {
  Time::set_timeScale(7.5f);
  CallTimer(*host, 10, 1, RecordInt("big"));
  Step(1.0 / 3.0);  // 2.5 s of scaled time in one step
  EXPECT_EQ(calls, (Calls{"big(2)", "big(3)"}));
}

TEST_F(Timing, FirstTimeBringsTheFirstTickForward) {
  // The 0.75 counts as part of the first interval already spent, so one step of 0.25 completes it.
  CallTimer(*host, 2, 0.75f, 1, RecordInt("tick"));
  Step(0.25);
  EXPECT_EQ(calls, (Calls{"tick(2)"}));
}

TEST_F(Timing, NonPositiveIntervalLogsOnceAndStillCompletes) {
  CallTimer(*host, 0.5f, 0, RecordInt("tick"), Record("done"));
  CallTimerRealtime(*host, 0.5f, -1, RecordInt("rt"), Record("rtDone"));
  // Neither timer ticks, but both durations still run out. Each logs one error however many steps
  // it lasts, hence two in all.
  Steps(3, 0.25);
  EXPECT_EQ(calls, (Calls{"done", "rtDone"}));
  EXPECT_EQ(log().Count(LogLevel::Error), 2);
}

TEST_F(Timing, RealtimeTimerTicksInTheStarterAndSkipsNumbersWithinAFrame) {
  CallTimerRealtime(*host, 10, 0.1f, RecordInt("tick"), Record("done"));
  EXPECT_EQ(calls, (Calls{"tick(1)"}));
  // This timer reports the current number once per frame, so 2 and 3 are passed over. The scaled
  // timer above reports each one.
  Step(0.35);  // three intervals pass in one frame
  EXPECT_EQ(calls, (Calls{"tick(1)", "tick(4)"}));
}

TEST_F(Timing, SafeStopIgnoresEmptyHandlesAndSilencesTheRoutine) {
  SafeStopCoroutine(*host, Coroutine());
  Coroutine c = CallLerp(*host, 1, RecordFloat("act"), Record("done"));
  Step(0.25);
  SafeStopCoroutine(*host, c);
  // Stopping the same routine twice must do no harm.
  SafeStopCoroutine(*host, c);
  // 2.5 s is well past the duration, so a routine still alive would have recorded more, "done"
  // included.
  Steps(10, 0.25);
  EXPECT_EQ(calls, (Calls{"act(0)", "act(0.25)"}));
}

TEST_F(Timing, BuildersRunNestedInsideAnotherRoutine) {
  // The coroutine reads this through the lambda object, so the lambda must outlive the routine.
  // Keeping it in a named local does that; a temporary would be gone at the first resume.
  auto outer = [this]() -> Routine {
    co_await DoCallLerp(0.5f, RecordFloat("inner"));
    calls.emplace_back("outer");
  };
  host->StartCoroutine(outer());
  Steps(2, 0.25);
  EXPECT_EQ(calls, (Calls{"inner(0)", "inner(0.5)", "inner(1)", "outer"}));
}
