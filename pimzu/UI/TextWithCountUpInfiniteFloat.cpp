/*
 * Shows an InfiniteFloat through a format, either set at once by ChangeValue or stepped by a lerp
 * coroutine. Both paths store the number in value before Show writes it, so the next count starts
 * from the latest step. Two flags choose how Show turns the number into text.
 */
#include "pimzu/UI/TextWithCountUpInfiniteFloat.h"

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

void TextWithCountUpInfiniteFloat::Show(const std::string& format, const InfiniteFloat& v) {
  shown_.clear();
  if (isFloat && !isChineseNumerals) {
    engine::AppendFormat(shown_, format, v);  // through the number's own text form
  } else {
    // With isFloat set, only the Chinese numeral form can reach this point. Without it,
    // isChineseNumerals picks between the integer numeral form and ToStringInt, the one form that
    // uses decimalCount and minUnitIndex.
    const std::string number = isFloat             ? v.ToChineseNumerals()
                               : isChineseNumerals ? v.ToChineseNumeralsInt()
                                                   : v.ToStringInt(decimalCount, minUnitIndex);
    engine::AppendFormat(shown_, format, number);
  }
  set_text(shown_);
}

void TextWithCountUpInfiniteFloat::ChangeValue(const std::string& format, const InfiniteFloat& newValue) {
  // Has to precede the assignment, as a step of the old count writes to value as well.
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  value = newValue;
  try {
    Show(format, value);
  } catch (const engine::FormatException& e) {
    engine::Debug::LogException(e);
  }
}

void TextWithCountUpInfiniteFloat::CountUpAnimation(const std::string& format, const InfiniteFloat& toValue,
                                                    float duration) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  // The start is passed as a reference to value itself, so the callee must copy it before value
  // changes.
  coroutine = _CountUpAnimation(format, value, toValue, duration);
}

engine::Coroutine TextWithCountUpInfiniteFloat::_CountUpAnimation(const std::string& format,
                                                                  const InfiniteFloat& oldValue,
                                                                  const InfiniteFloat& toValue, float duration) {
  // Without an active object the target is stored and shown at once, and the empty handle returned
  // replaces the stopped one. A rejected format is only logged.
  if (!gameObject()->activeInHierarchy()) {
    value = toValue;
    try {
      Show(format, toValue);
    } catch (const engine::FormatException& e) {
      engine::Debug::LogException(e);
    }
    return {};
  }
  // Capturing by copy fixes both ends of the count. If oldValue stayed a reference, the assignment
  // in each step would move the start along with value and distort the interpolation.
  return MonoBehaviourExtensions::CallLerpSmooth(*this, duration, [this, format, oldValue, toValue](float p) {
    value = InfiniteFloat::Lerp(oldValue, toValue, p);
    Show(format, value);
  });
}

ENGINE_TYPE(TextWithCountUpInfiniteFloat) {
  t.Base<engine::Text>()
      .Field("isFloat", &TextWithCountUpInfiniteFloat::isFloat)
      .Field("isChineseNumerals", &TextWithCountUpInfiniteFloat::isChineseNumerals)
      .Field("decimalCount", &TextWithCountUpInfiniteFloat::decimalCount)
      .Field("minUnitIndex", &TextWithCountUpInfiniteFloat::minUnitIndex);
}
