/*
 * Declares two kinds of entry point: starters that take the host by reference and give back an
 * engine::Coroutine, and DoCall functions that give back an engine::Routine nobody has started
 * yet. Each lerp starter has a DoCall counterpart with the same duration, act and callback but no
 * host; the waits and timers have none here. The handle a starter returns is what
 * SafeStopCoroutine takes, together with a host.
 */
#pragma once
// The timing layer: starters that run a routine on a host component and return its
// handle (waits, lerps and timers on several clocks), the unstarted lerp routines, and a
// stop that accepts an empty handle.
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "pimzu/Extensions/ActionExtensions.h"

namespace MonoBehaviourExtensions {

using Action = std::function<void()>;
using ActionFloat = std::function<void(float)>;
using ActionInt = std::function<void(int)>;

// ScreenExtensions::ChangeScreenRotateState relies on this to release a forced orientation one
// frame later, and drops the handle.
engine::Coroutine CallWaitForOneFrame(engine::MonoBehaviour& host, Action act);
engine::Coroutine CallWaitForFrame(engine::MonoBehaviour& host, int frameCount, Action act);
engine::Coroutine CallWaitForOneFixedUpdate(engine::MonoBehaviour& host, Action act);
engine::Coroutine CallWaitForFixedUpdate(engine::MonoBehaviour& host, int frameCount, Action act);
engine::Coroutine CallWaitForSeconds(engine::MonoBehaviour& host, float seconds, Action act);
// The number of callables picks the overload: with one it is the form above, with two act receives
// a float and callback nothing.
engine::Coroutine CallWaitForSeconds(engine::MonoBehaviour& host, float seconds, ActionFloat act, Action callback);
engine::Coroutine CallWaitForRealTimeSeconds(engine::MonoBehaviour& host, float seconds, Action callback);
engine::Coroutine CallWaitForRealTimeSeconds(engine::MonoBehaviour& host, float seconds, ActionFloat act,
                                             Action callback);

// Leaving callback out passes EmptyAction. Passing nullptr would give an empty std::function
// instead, which throws std::bad_function_call if invoked.
engine::Coroutine CallLerp(engine::MonoBehaviour& host, float duration, ActionFloat act,
                           Action callback = ActionExtensions::EmptyAction);
engine::Coroutine CallLerpSmooth(engine::MonoBehaviour& host, float duration, ActionFloat act,
                                 Action callback = ActionExtensions::EmptyAction);
engine::Coroutine CallFixedLerp(engine::MonoBehaviour& host, float duration, ActionFloat act,
                                Action callback = ActionExtensions::EmptyAction);
engine::Coroutine CallFixedLerpRealTime(engine::MonoBehaviour& host, float duration, ActionFloat act,
                                        Action callback = ActionExtensions::EmptyAction);
engine::Coroutine CallLerpRealtime(engine::MonoBehaviour& host, float duration, ActionFloat act,
                                   Action callback = ActionExtensions::EmptyAction);

engine::Coroutine CallTimer(engine::MonoBehaviour& host, float seconds, float interval, ActionInt action);
engine::Coroutine CallTimer(engine::MonoBehaviour& host, float seconds, float interval, ActionInt action,
                            Action callback);
// A third float shifts the meaning of the second: (host, 10, 1, action) has interval 1, while
// (host, 10, 0, 1, action) has firstTime 0 and interval 1.
engine::Coroutine CallTimer(engine::MonoBehaviour& host, float seconds, float firstTime, float interval,
                            ActionInt action);
engine::Coroutine CallTimer(engine::MonoBehaviour& host, float seconds, float firstTime, float interval,
                            ActionInt action, Action callback);
// callback has no default here and there is no firstTime form, so a caller with nothing to do at
// the end must still pass a callable.
engine::Coroutine CallTimerRealtime(engine::MonoBehaviour& host, float seconds, float interval, ActionInt action,
                                    Action callback);

// Unstarted routines, to run nested in a routine of one's own or on any host.
engine::Routine DoCallLerp(float duration, ActionFloat act, Action callback = ActionExtensions::EmptyAction);
// Whoever starts the routine chooses its host, which is why none is asked for.
engine::Routine DoCallLerpSmooth(float duration, ActionFloat act, Action callback = ActionExtensions::EmptyAction);
engine::Routine DoCallFixedLerp(float duration, ActionFloat act, Action callback = ActionExtensions::EmptyAction);
engine::Routine DoCallFixedLerpRealTime(float duration, ActionFloat act,
                                        Action callback = ActionExtensions::EmptyAction);
engine::Routine DoCallLerpRealtime(float duration, ActionFloat act, Action callback = ActionExtensions::EmptyAction);

// Stops the routine when the handle is not empty; an ended one is harmless.
void SafeStopCoroutine(engine::MonoBehaviour& host, const engine::Coroutine& handle);

}  // namespace MonoBehaviourExtensions
