/*
 * A count replaces the running one and is stepped by a lerp coroutine whose steps go through Show,
 * which formats the number and sets the text. On an inactive object no coroutine is started and
 * the final number is written directly. The start value comes from the caller, so a count that
 * replaces another doesn't continue from the number on screen.
 */
#include "pimzu/UI/TextWithCountUp.h"

#include <type_traits>

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

using engine::Coroutine;
using engine::Mathf;

// Formats into shown_ and keeps it as the record of what was written. Int steps are formatted each
// time; the repeat test is compiled for floats alone.
template <class N>
void TextWithCountUp::Show(const std::string& format, N n) {
  // A float step that shows the same number as the last one writes the same text: it is
  // not formatted again.
  if constexpr (std::is_same_v<N, float>) {
    // The text comparison catches a text set from elsewhere since the last step, which has to be
    // overwritten even if the number is the same.
    if (repeatable_ && n == lastShown_ && text() == shown_) return;
  }
  shown_.clear();
  engine::AppendFormat(shown_, format, n);
  set_text(shown_);
  if constexpr (std::is_same_v<N, float>) {
    lastShown_ = n;
    repeatable_ = true;
  }
}

namespace {
// A rejected format outside a count is logged; inside one it ends the count.
template <class Fn>
void Logged(Fn&& fn) {
  try {
    fn();
  } catch (const engine::FormatException& e) {
    engine::Debug::LogException(e);
  }
}
}  // namespace

void TextWithCountUp::CountUpAnimation(const std::string& format, int oldCount, int count, float duration) {
  repeatable_ = false;
  if (!gameObject()->activeInHierarchy()) {
    Logged([&] { Show(format, count); });
    return;
  }
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = _CountUpAnimation(format, oldCount, count, duration);
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count, float duration) {
  repeatable_ = false;  // a new format may come with the count
  if (!gameObject()->activeInHierarchy()) {
    Logged([&] { Show(format, count); });
    return;
  }
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = _CountUpAnimation(format, oldCount, count, duration);
}

// Steps are computed in float and cut to an int: from 10 to 20, p = 0.55 gives 15.5 and shows 15.
// Float can't hold every large int, so a count to 16777217 steps up to 16777216; the end call then
// shows the untouched int.
Coroutine TextWithCountUp::_CountUpAnimation(const std::string& format, int oldCount, int count, float duration) {
  const float from = static_cast<float>(oldCount);
  const float span = static_cast<float>(count) - from;
  return MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, format, from, span](float p) {
        Show(format, engine::SaturatingCast<int>(from + Mathf::Clamp01(p) * span));
      },
      [this, format, count] { Show(format, count); });
}

Coroutine TextWithCountUp::_CountUpAnimation(const std::string& format, float oldCount, float count, float duration) {
  // The end call shows count itself, free of rounding in the interpolation.
  return MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, format, oldCount, count](float p) { Show(format, oldCount + Mathf::Clamp01(p) * (count - oldCount)); },
      [this, format, count] { Show(format, count); });
}

ENGINE_TYPE(TextWithCountUp) { t.Base<engine::Text>(); }
