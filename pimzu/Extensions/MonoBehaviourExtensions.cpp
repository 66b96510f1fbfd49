/*
 * Runs callbacks later or over a stretch of time, as coroutines on a host. The Call functions move
 * the callbacks into a routine, start it with host.StartCoroutine and return the handle, which
 * SafeStopCoroutine accepts. Inside, a routine waits for a frame, a physics step or a delay, and
 * the ones that run for a duration then update their time, report it and call the callback last.
 * Time is either summed from step times or measured against a real-time start. Each routine keeps
 * its time and counters in its own coroutine frame, so several can run side by side.
 */
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/core/Time.h"

namespace MonoBehaviourExtensions {

using engine::Coroutine;
using engine::MonoBehaviour;
using engine::Routine;
using engine::Time;

namespace {

// A value selects both the step length read by StepTime and, through StepsOnPhysics, the step
// waited for. A new value needs a place in both, or time would be added at the wrong rate.
enum class Clock { Frame, Smooth, Fixed, FixedUnscaled };

float StepTime(Clock clock) {
  switch (clock) {
    case Clock::Frame: return Time::deltaTime();
    case Clock::Smooth: return Time::smoothDeltaTime();
    case Clock::Fixed: return Time::fixedDeltaTime();
    case Clock::FixedUnscaled: return Time::fixedUnscaledDeltaTime();
  }
  return 0;
}

bool StepsOnPhysics(Clock clock) { return clock == Clock::Fixed || clock == Clock::FixedUnscaled; }

// The next physics step or the next frame, as one suspension point: clang 14 crashes on a
// routine that suspends in both branches of an if.
struct NextStep {
  bool physics;
  bool await_ready() const noexcept { return false; }
  // Only the suspending half of the engine's waiters is used. As await_ready answers false, the
  // routine suspends on each co_await.
  void await_suspend(Routine::Handle h) const {
    if (physics)
      engine::WaitForFixedUpdate().await_suspend(h);
    else
      engine::NextFrame().await_suspend(h);
  }
  void await_resume() const noexcept {}
};

// The callbacks are taken by value so that they live in the coroutine frame; references could
// dangle once the function that made the routine has returned.
Routine Lerp(Clock clock, float duration, ActionFloat act, Action callback) {
  float t = 0;
  act(0);
  // A duration of zero or below ends at the next step, never computing 0/0.
  bool physics = StepsOnPhysics(clock);
  // Written as a negation so that a NaN duration comes here too; in the loop below it would make t
  // NaN, and t >= 1 would never hold.
  if (!(duration > 0)) {
    co_await NextStep{physics};
    act(1);
    callback();
    co_return;
  }
  for (;;) {
    co_await NextStep{physics};
    // t is a fraction of the duration, not seconds, and the step time is read after the wait so
    // that it belongs to the step just begun.
    t += StepTime(clock) / duration;
    // The end is reported as exactly 1 whatever the overshoot: a duration of 1 with steps of 0.4
    // gives act 0, 0.4, 0.8 and 1.
    if (t >= 1) {
      act(1);
      callback();
      co_return;
    }
    act(t);
  }
}

Routine WaitForOneFrame(Action act) {
  co_await engine::NextFrame();
  act();
}

Routine WaitForFrames(int frameCount, bool fixed, Action act) {
  for (int i = 0;; ++i) {
    // Tested before waiting, so a count of 0 or below runs act without any wait, and a count of 2
    // runs it after the second step.
    if (i >= frameCount) {
      act();
      co_return;
    }
    co_await NextStep{fixed};
  }
}

Routine WaitForOneFixedUpdate(Action act) {
  co_await engine::WaitForFixedUpdate();
  act();
}

Routine WaitForSecondsOnce(float seconds, Action act) {
  co_await engine::WaitForSeconds(seconds);
  act();
}

// How a routine that runs for a duration measures the time gone: the sum of the scaled frame
// times, or the real-time clock against its start.
enum class Elapsed { ScaledFrames, RealTime };

// What the per-step callback is given for the time gone; done marks the last step.
using StepValue = float (*)(float elapsed, float duration, bool done);

// The one per-frame loop of the routines that run for a duration: act(0) in the first step,
// then once a frame act(value(time gone)) until the time gone reaches the duration, then
// callback().
Routine ForDuration(Elapsed clock, float duration, ActionFloat act, StepValue value, Action callback) {
  // Read before act(0), so time spent in that first call counts toward the duration.
  const float start = clock == Elapsed::RealTime ? Time::realtimeSinceStartup() : 0.0f;
  float t = 0;
  act(0);
  for (;;) {
    co_await engine::NextFrame();
    if (clock == Elapsed::RealTime) t = Time::realtimeSinceStartup() - start;
    else t += Time::deltaTime();
    const bool done = t >= duration;
    // The last value is delivered before the callback, which can therefore rely on the final state
    // being applied.
    act(value(t, duration, done));
    if (done) {
      callback();
      co_return;
    }
  }
}

// The elapsed scaled time, not clamped: the last value can pass the duration by a frame.
Routine WaitForSecondsProgress(float seconds, ActionFloat act, Action callback) {
  // StepValue is a plain function pointer, so the lambda must not capture anything. For 1 second
  // in frames of 0.4 the values are 0, 0.4, 0.8 and 1.2.
  return ForDuration(
      Elapsed::ScaledFrames, seconds, std::move(act), [](float e, float, bool) { return e; }, std::move(callback));
}

// The elapsed real time, ending with exactly the duration.
Routine WaitForRealTime(float seconds, ActionFloat act, Action callback) {
  return ForDuration(
      Elapsed::RealTime, seconds, std::move(act), [](float e, float d, bool done) { return done ? d : e; },
      std::move(callback));
}

// The fraction of the duration gone in real time, ending with exactly 1.
Routine LerpRealtime(float duration, ActionFloat act, Action callback) {
  // Testing done before dividing also covers a duration of 0: the first frame is already the last
  // and gives 1, never 0/0.
  return ForDuration(
      Elapsed::RealTime, duration, std::move(act), [](float e, float d, bool done) { return done ? 1.0f : e / d; },
      std::move(callback));
}

void ReportBadInterval() { engine::Debug::LogError("CallTimer: interval must be greater than zero; no ticks."); }

Routine Timer(float seconds, float firstTime, float interval, ActionInt action, Action callback) {
  float t = 0;
  // Starting at firstTime brings the first tick forward: with an interval of 1 and a firstTime of
  // 0.25 it is due after 0.75 seconds.
  float timer = firstTime;
  int counter = 1;
  // An interval of zero or below would tick for ever within one step.
  bool ticks = interval > 0;
  // Reported once, ahead of the loop. The routine still runs for its full time and calls the
  // callback.
  if (!ticks) ReportBadInterval();
  for (;;) {
    co_await engine::NextFrame();
    float dt = Time::deltaTime();
    t += dt;
    timer += dt;
    // A long frame can owe several ticks, and the remainder is carried over so that ticks do not
    // drift. With an interval of 1, a firstTime of 0 and a first frame of 2.5 seconds, action gets
    // 2 and then 3, and 0.5 stays in timer.
    while (ticks && timer >= interval) {
      timer -= interval;
      counter += 1;
      action(counter);
    }
    // Checked after the ticks, so those due in the last frame still come before the callback.
    if (t >= seconds) {
      callback();
      co_return;
    }
  }
}

Routine TimerRealtime(float seconds, float interval, ActionInt action, Action callback) {
  float start = Time::realtimeSinceStartup();
  // Holds the number of whole intervals last reported; 0 matches the action(1) made at the start,
  // which keeps the first interval from being reported twice.
  int counter = 0;
  bool ticks = interval > 0;
  if (ticks) action(1);
  else ReportBadInterval();
  for (;;) {
    co_await engine::NextFrame();
    float e = Time::realtimeSinceStartup() - start;
    if (ticks) {
      // A tiny interval can push the quotient past the int range, where a plain cast would be
      // undefined behaviour.
      int k = engine::SaturatingCast<int>(e / interval);
      // Only the newest interval is reported, unlike in Timer: if one frame takes e from 0.9 to
      // 3.2 with an interval of 1, action gets 4, and 2 and 3 are skipped.
      if (k != counter) {
        counter = k;
        action(engine::WrapAdd(k, 1));
      }
    }
    if (e >= seconds) {
      callback();
      co_return;
    }
  }
}

}  // namespace

Coroutine CallWaitForOneFrame(MonoBehaviour& host, Action act) { return host.StartCoroutine(WaitForOneFrame(std::move(act))); }

Coroutine CallWaitForFrame(MonoBehaviour& host, int frameCount, Action act) {
  return host.StartCoroutine(WaitForFrames(frameCount, false, std::move(act)));
}

Coroutine CallWaitForOneFixedUpdate(MonoBehaviour& host, Action act) {
  return host.StartCoroutine(WaitForOneFixedUpdate(std::move(act)));
}

Coroutine CallWaitForFixedUpdate(MonoBehaviour& host, int frameCount, Action act) {
  return host.StartCoroutine(WaitForFrames(frameCount, true, std::move(act)));
}

Coroutine CallWaitForSeconds(MonoBehaviour& host, float seconds, Action act) {
  return host.StartCoroutine(WaitForSecondsOnce(seconds, std::move(act)));
}

Coroutine CallWaitForSeconds(MonoBehaviour& host, float seconds, ActionFloat act, Action callback) {
  return host.StartCoroutine(WaitForSecondsProgress(seconds, std::move(act), std::move(callback)));
}

Coroutine CallWaitForRealTimeSeconds(MonoBehaviour& host, float seconds, Action callback) {
  // The empty action lets this form share the routine that reports progress.
  return host.StartCoroutine(WaitForRealTime(seconds, ActionExtensions::EmptyActionFloat, std::move(callback)));
}

Coroutine CallWaitForRealTimeSeconds(MonoBehaviour& host, float seconds, ActionFloat act, Action callback) {
  return host.StartCoroutine(WaitForRealTime(seconds, std::move(act), std::move(callback)));
}

Coroutine CallLerp(MonoBehaviour& host, float duration, ActionFloat act, Action callback) {
  return host.StartCoroutine(DoCallLerp(duration, std::move(act), std::move(callback)));
}
Coroutine CallLerpSmooth(MonoBehaviour& host, float duration, ActionFloat act, Action callback) {
  return host.StartCoroutine(DoCallLerpSmooth(duration, std::move(act), std::move(callback)));
}
Coroutine CallFixedLerp(MonoBehaviour& host, float duration, ActionFloat act, Action callback) {
  return host.StartCoroutine(DoCallFixedLerp(duration, std::move(act), std::move(callback)));
}
Coroutine CallFixedLerpRealTime(MonoBehaviour& host, float duration, ActionFloat act, Action callback) {
  return host.StartCoroutine(DoCallFixedLerpRealTime(duration, std::move(act), std::move(callback)));
}
Coroutine CallLerpRealtime(MonoBehaviour& host, float duration, ActionFloat act, Action callback) {
  return host.StartCoroutine(DoCallLerpRealtime(duration, std::move(act), std::move(callback)));
}

Coroutine CallTimer(MonoBehaviour& host, float seconds, float interval, ActionInt action) {
  // A firstTime of 0 puts the first tick one full interval after the start.
  return CallTimer(host, seconds, 0, interval, std::move(action), ActionExtensions::EmptyAction);
}
Coroutine CallTimer(MonoBehaviour& host, float seconds, float interval, ActionInt action, Action callback) {
  return CallTimer(host, seconds, 0, interval, std::move(action), std::move(callback));
}
Coroutine CallTimer(MonoBehaviour& host, float seconds, float firstTime, float interval, ActionInt action) {
  return CallTimer(host, seconds, firstTime, interval, std::move(action), ActionExtensions::EmptyAction);
}
Coroutine CallTimer(MonoBehaviour& host, float seconds, float firstTime, float interval, ActionInt action,
                    Action callback) {
  return host.StartCoroutine(Timer(seconds, firstTime, interval, std::move(action), std::move(callback)));
}

Coroutine CallTimerRealtime(MonoBehaviour& host, float seconds, float interval, ActionInt action, Action callback) {
  return host.StartCoroutine(TimerRealtime(seconds, interval, std::move(action), std::move(callback)));
}

// The DoCall functions only build the routine and leave starting it to the caller; the matching
// Call forms pass the same routine to the host.
Routine DoCallLerp(float duration, ActionFloat act, Action callback) {
  return Lerp(Clock::Frame, duration, std::move(act), std::move(callback));
}
Routine DoCallLerpSmooth(float duration, ActionFloat act, Action callback) {
  return Lerp(Clock::Smooth, duration, std::move(act), std::move(callback));
}
Routine DoCallFixedLerp(float duration, ActionFloat act, Action callback) {
  return Lerp(Clock::Fixed, duration, std::move(act), std::move(callback));
}
// Still advances with the physics steps; only the time added per step comes from the unscaled
// clock.
Routine DoCallFixedLerpRealTime(float duration, ActionFloat act, Action callback) {
  return Lerp(Clock::FixedUnscaled, duration, std::move(act), std::move(callback));
}
// Goes through ForDuration instead of Lerp, so progress is the real time since the start and not a
// sum of step times.
Routine DoCallLerpRealtime(float duration, ActionFloat act, Action callback) {
  return LerpRealtime(duration, std::move(act), std::move(callback));
}

// An empty handle is ignored, so a caller need not check whether anything was started. The handle
// is const and is not cleared here; a caller that tests it later must reset it.
void SafeStopCoroutine(MonoBehaviour& host, const Coroutine& handle) {
  if (handle) host.StopCoroutine(handle);
}

}  // namespace MonoBehaviourExtensions
