/*
 * Moves a UI rectangle through a repeating four-phase cycle driven by one coroutine. Awake
 * resolves the rectangle and the parent's width, OnEnable starts the routine and OnDisable stops
 * it. Each pass of the routine first tests whether the current phase has reached its end, then
 * waits, then moves the element or switches phase.
 */
#include "pimzu/UI/AutoScrollText.h"

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Extensions/TransformExtensions.h"

using engine::RectTransform;
using engine::Ref;
using engine::Time;

void AutoScrollText::Awake() {
  Ref<RectTransform> own = transform().As<RectTransform>();
  Ref<RectTransform> parent = own ? own->parent().As<RectTransform>() : Ref<RectTransform>();
  if (!parent) {
    engine::Debug::LogError("AutoScrollText: '" + gameObject()->name() +
                            "' needs a UI rectangle inside a rectangular parent; it does not scroll.");
    return;
  }
  rectTransform = own;
  // Read once: a parent resized later does not change the starting point.
  parentSizeX = parent->rect().width;
}

void AutoScrollText::OnEnable() {
  // rectTransform stays empty when Awake rejected the setup, and then no routine starts, so Scroll
  // can use it unchecked.
  if (rectTransform) coroutine = StartCoroutine(Scroll());
}

void AutoScrollText::OnDisable() {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = {};
}

void AutoScrollText::SetAnchoredX(float x) {
  engine::Vector2 p = rectTransform->anchoredPosition();
  p.x = x;
  rectTransform->set_anchoredPosition(p);
}

// One wait per pass (a frame, or the rest and the pause in seconds): clang 14 crashes on a
// routine with several suspension points in nested loops.
engine::Routine AutoScrollText::Scroll() {
  enum class Phase { SlideIn, Rest, ScrollOut, Pause };
  Phase phase = Phase::SlideIn;
  SetAnchoredX(parentSizeX);
  for (;;) {
    float seconds = 0;  // 0: the next frame
    // The negated comparison also ends the slide on a NaN position. An overshoot such as -4 is put
    // back to exactly 0 before the rest.
    if (phase == Phase::SlideIn && !(rectTransform->anchoredPosition().x > 0)) {
      SetAnchoredX(0);
      phase = Phase::Rest;
      seconds = 2;
    } else if (phase == Phase::ScrollOut && !(rectTransform->anchoredPosition().x > -rectTransform->rect().width)) {
      // The width is read on each pass, so a text that changes its size still leaves completely:
      // 300 units wide, it is out at x = -300.
      phase = Phase::Pause;
      seconds = 0.5f;
    }
    co_await engine::WaitForSeconds(seconds);
    switch (phase) {
      // At speed 100 and a frame of 0.02 s this moves 6 units to the left; the scroll out moves 2.
      case Phase::SlideIn: TransformExtensions::AddLocalPositionX(transform(), -3 * speed * Time::deltaTime()); break;
      case Phase::Rest: phase = Phase::ScrollOut; break;
      case Phase::ScrollOut: TransformExtensions::AddLocalPositionX(transform(), -speed * Time::deltaTime()); break;
      case Phase::Pause:
        SetAnchoredX(parentSizeX);
        phase = Phase::SlideIn;
        break;
    }
  }
}

ENGINE_TYPE(AutoScrollText) { t.Base<engine::MonoBehaviour>().Field("speed", &AutoScrollText::speed); }
