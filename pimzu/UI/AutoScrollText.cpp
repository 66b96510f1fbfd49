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
  parentSizeX = parent->rect().width;
}

void AutoScrollText::OnEnable() {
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

engine::Routine AutoScrollText::Scroll() {
  for (;;) {
    SetAnchoredX(parentSizeX);
    while (rectTransform->anchoredPosition().x > 0) {
      co_await engine::NextFrame();
      TransformExtensions::AddLocalPositionX(transform(), -3 * speed * Time::deltaTime());
    }
    SetAnchoredX(0);
    co_await engine::WaitForSeconds(2);
    while (rectTransform->anchoredPosition().x > -rectTransform->rect().width) {
      co_await engine::NextFrame();
      TransformExtensions::AddLocalPositionX(transform(), -speed * Time::deltaTime());
    }
    co_await engine::WaitForSeconds(0.5f);
  }
}

ENGINE_TYPE(AutoScrollText) { t.Base<engine::MonoBehaviour>().Field("speed", &AutoScrollText::speed); }
