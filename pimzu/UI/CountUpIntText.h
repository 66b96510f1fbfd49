#pragma once
// The int count-up shared by the UI text, the rich UI text and the rich world text: the
// number last shown is kept, so a count goes on from where the last one got to. Counting is
// a routine on the smoothed frame time; each step shows
//   n = (float)oldValue + clamp01(p) x ((float)toValue - (float)oldValue), truncated (saturating)
// through the caller's composite format. On an object that is not active the target shows
// at once. A format that Format rejects logs an error and ends that count (without its
// callback).
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

template <class TextBase>
class CountUpIntText : public TextBase {
 public:
  using Action = std::function<void()>;

  // Stops a running count (its callback never runs), stores value and shows it.
  void ChangeValue(const std::string& format, int newValue) {
    MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
    value = newValue;
    try {
      Show(format, value);
    } catch (const engine::FormatException& e) {
      engine::Debug::LogException(e);
    }
  }

  void CountUpAnimation(const std::string& format, int toValue, float duration) {
    CountUpAnimation(format, toValue, duration, ActionExtensions::EmptyAction);
  }
  // Counts from the stored value to toValue, then runs callback.
  void CountUpAnimation(const std::string& format, int toValue, float duration, Action callback) {
    MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
    coroutine = _CountUpAnimation(format, value, toValue, duration, std::move(callback));
  }

 protected:
  engine::Coroutine coroutine;
  int value = 0;

 private:
  engine::Coroutine _CountUpAnimation(const std::string& format, int oldValue, int toValue, float duration,
                                      Action callback) {
    if (!this->gameObject()->activeInHierarchy()) {
      value = toValue;
      try {
        Show(format, toValue);
      } catch (const engine::FormatException& e) {
        engine::Debug::LogException(e);
        return {};
      }
      callback();
      return {};
    }
    const float from = static_cast<float>(oldValue);
    const float span = static_cast<float>(toValue) - from;
    return MonoBehaviourExtensions::CallLerpSmooth(
        *this, duration,
        [this, format, from, span](float p) {
          value = engine::SaturatingCast<int>(from + engine::Mathf::Clamp01(p) * span);
          Show(format, value);
        },
        std::move(callback));
  }

  // Formats into a kept buffer, so an unchanged or same-sized text allocates nothing.
  void Show(const std::string& format, int n) {
    shown_.clear();
    engine::AppendFormat(shown_, format, n);
    this->set_text(shown_);
  }

  std::string shown_;
};
