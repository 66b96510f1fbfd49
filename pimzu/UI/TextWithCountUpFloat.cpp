/*
 * Keeps the current number in value, which ChangeValue sets at once and a running count updates at
 * each step. Because of that, a new count continues from wherever the last one was stopped. Both
 * entry points stop the old coroutine and clear repeatable_ before anything is shown.
 */
#include "pimzu/UI/TextWithCountUpFloat.h"

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

void TextWithCountUpFloat::Show(const std::string& format, float v) {
  // A step that shows the same number as the last one (a count standing still) writes the
  // same text: it is not formatted again.
  if (repeatable_ && v == lastShown_ && text() == shown_) return;
  shown_.clear();
  engine::AppendFormat(shown_, format, v);
  set_text(shown_);
  lastShown_ = v;
  repeatable_ = true;
}

void TextWithCountUpFloat::ChangeValue(const std::string& format, float newValue) {
  // Stopped first, or a later step of the old count would overwrite the new value.
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  repeatable_ = false;
  value = newValue;
  try {
    Show(format, value);
  } catch (const engine::FormatException& e) {
    engine::Debug::LogException(e);
  }
}

// A count from 0 to 100 that is replaced at 40 by one to 10 runs from 40 down to 10.
void TextWithCountUpFloat::CountUpAnimation(const std::string& format, float toValue, float duration) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  repeatable_ = false;  // a new format may come with the count
  coroutine = _CountUpAnimation(format, value, toValue, duration);
}

engine::Coroutine TextWithCountUpFloat::_CountUpAnimation(const std::string& format, float oldValue, float toValue,
                                                          float duration) {
  // An inactive object jumps to the target and gets an empty coroutine handle back. A rejected
  // format is logged, and value has already moved by then.
  if (!gameObject()->activeInHierarchy()) {
    value = toValue;
    try {
      Show(format, toValue);
    } catch (const engine::FormatException& e) {
      engine::Debug::LogException(e);
    }
    return {};
  }
  return MonoBehaviourExtensions::CallLerpSmooth(*this, duration, [this, format, oldValue, toValue](float p) {
    // Stored before it is shown, so value keeps up even if the format is rejected.
    value = oldValue + engine::Mathf::Clamp01(p) * (toValue - oldValue);
    Show(format, value);
  });
}

ENGINE_TYPE(TextWithCountUpFloat) { t.Base<engine::Text>(); }
