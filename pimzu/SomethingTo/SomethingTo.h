#pragma once
// The base of the library's own tween components: one property of the object moves from a
// start value to a target over an interval of scaled frame time, stepped in the component's
// own Update (no routine, so a tween waits while its object is inactive and goes on when it
// is active again). A subclass binds its step function; the step receives the progress, or
// the smooth curve's value at it.
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "pimzu/SomethingTo/EasingType.h"

class SomethingTo : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  using ActionFloat = std::function<void(float)>;

  // Ends the tween where it is: no further step, no final step, no callback.
  void Stop();

  void Update() override;

 protected:
  SomethingTo();

  // Starts a tween: nothing is written now; the first step comes with the next frame. An
  // interval of 0 or below (or NaN) completes at the next step with update(1) and then the
  // callback; a start during a tween replaces it, and the replaced callback never runs.
  void Begin(ActionFloat update, float interval, Action callback, EasingType easingType = EasingType::Linear);

  ActionFloat update;
  Action callback;

 private:
  void SetUpdate(ActionFloat update, EasingType easingType);

  float lerp = 1;   // 1 or more: idle
  float speed = 1;  // progress per second of scaled frame time; infinite: done at the next step
};
