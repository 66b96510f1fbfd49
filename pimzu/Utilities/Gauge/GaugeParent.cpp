/*
 * Runs at most one animation per gauge and sends each of its values through the subclass's
 * UpdateGauge, which has to store the fraction, since the next animation starts from it.
 */
#include "pimzu/Utilities/Gauge/GaugeParent.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

void GaugeParent::Initialize(float value) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  UpdateGauge(value);
}

void GaugeParent::GaugeAnimation(float toParcentage, float duration) {
  GaugeAnimation(percentage, toParcentage, duration);
}

void GaugeParent::GaugeAnimation(float fromPercentage, float toParcentage, float duration) {
  if (!gameObject()->activeInHierarchy()) {
    UpdateGauge(toParcentage);
    return;
  }
  // Stopped first, or the old and new animations would both write to the gauge.
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, fromPercentage, toParcentage](float lerp) {
        // From 0.2 to 0.8, a lerp of 0.5 shows 0.5.
        UpdateGauge(fromPercentage + engine::Mathf::Clamp(lerp, 0.0f, 1.0f) * (toParcentage - fromPercentage));
      },
      [this, toParcentage] { UpdateGauge(toParcentage); });
}

ENGINE_TYPE(GaugeParent) { t.Base<engine::MonoBehaviour>(); }
