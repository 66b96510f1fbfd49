#include "pimzu/UI/TextWithCountUp.h"

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

using engine::Coroutine;
using engine::Mathf;

template <class N>
void TextWithCountUp::Show(const std::string& format, N n) {
  shown_.clear();
  engine::AppendFormat(shown_, format, n);
  set_text(shown_);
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
  if (!gameObject()->activeInHierarchy()) {
    Logged([&] { Show(format, count); });
    return;
  }
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = _CountUpAnimation(format, oldCount, count, duration);
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count, float duration) {
  if (!gameObject()->activeInHierarchy()) {
    Logged([&] { Show(format, count); });
    return;
  }
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = _CountUpAnimation(format, oldCount, count, duration);
}

Coroutine TextWithCountUp::_CountUpAnimation(const std::string& format, int oldCount, int count, float duration) {
  const float from = static_cast<float>(oldCount);
  const float span = static_cast<float>(count) - from;
  return MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, format, from, span](float p) { Show(format, engine::SaturatingCast<int>(from + Mathf::Clamp01(p) * span)); },
      [this, format, count] { Show(format, count); });
}

Coroutine TextWithCountUp::_CountUpAnimation(const std::string& format, float oldCount, float count,
                                             float duration) {
  return MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, format, oldCount, count](float p) { Show(format, oldCount + Mathf::Clamp01(p) * (count - oldCount)); },
      [this, format, count] { Show(format, count); });
}

ENGINE_TYPE(TextWithCountUp) { t.Base<engine::Text>(); }
