#include "pimzu/SomethingTo/SomethingTo.h"

#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/AnimationCurveExtensions.h"

std::string ToString(EasingType value) { return value == EasingType::Smooth ? "Smooth" : "Linear"; }

SomethingTo::SomethingTo() : update(ActionExtensions::EmptyActionFloat), callback(ActionExtensions::EmptyAction) {}

void SomethingTo::Stop() { lerp = 1; }

void SomethingTo::SetUpdate(ActionFloat step, EasingType easingType) {
  if (easingType == EasingType::Smooth) {
    update = [step = std::move(step)](float t) { step(AnimationCurveExtensions::Smooth01().Evaluate(t)); };
  } else {
    update = std::move(step);
  }
}

void SomethingTo::Begin(ActionFloat step, float interval, Action done, EasingType easingType) {
  SetUpdate(std::move(step), easingType);
  callback = std::move(done);
  lerp = 0;
  // 1 / 0 would be infinite and 0 x infinite (time scale 0) NaN: an interval that is not
  // positive is marked to complete at the next step instead.
  speed = interval > 0 ? 1.0f / interval : std::numeric_limits<float>::infinity();
}

void SomethingTo::Update() {
  if (!(lerp < 1)) return;
  if (speed == std::numeric_limits<float>::infinity())
    lerp = 1;
  else
    lerp += engine::Time::deltaTime() * speed;
  if (lerp >= 1) {
    lerp = 1;
    update(1);
    // Taken out first, so a callback that starts a new tween here starts it cleanly.
    Action done = std::exchange(callback, ActionExtensions::EmptyAction);
    done();
    return;
  }
  update(lerp);
}

ENGINE_TYPE(SomethingTo) { t.Base<engine::MonoBehaviour>().Method("Stop", &SomethingTo::Stop); }
