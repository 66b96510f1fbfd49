#pragma once
// A UI text that shows a large number through a format and counts it from the number last
// shown. The settings choose the number's text: its own form, kanji numerals, or the
// integer forms (with decimalCount and minUnitIndex).
#include <cstdint>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/ui/Text.h"
#include "pimzu/Utilities/InfiniteFloat.h"

class TextWithCountUpInfiniteFloat : public engine::Text {
 public:
  // Stops a running count, stores value and shows it.
  void ChangeValue(const std::string& format, const InfiniteFloat& newValue);
  void CountUpAnimation(const std::string& format, const InfiniteFloat& toValue, float duration);

  bool isFloat = true;
  bool isChineseNumerals = false;
  std::uint32_t decimalCount = 1;
  int minUnitIndex = 3;

 private:
  engine::Coroutine _CountUpAnimation(const std::string& format, const InfiniteFloat& oldValue,
                                      const InfiniteFloat& toValue, float duration);
  void Show(const std::string& format, const InfiniteFloat& v);

  InfiniteFloat value;
  engine::Coroutine coroutine;
  std::string shown_;
};
