#pragma once
// A UI text that shows a float through a format and counts it from the number last shown.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/ui/Text.h"

class TextWithCountUpFloat : public engine::Text {
 public:
  // Stops a running count, stores value and shows it.
  void ChangeValue(const std::string& format, float newValue);
  void CountUpAnimation(const std::string& format, float toValue, float duration);

 private:
  engine::Coroutine _CountUpAnimation(const std::string& format, float oldValue, float toValue, float duration);
  void Show(const std::string& format, float v);

  float value = 0;
  engine::Coroutine coroutine;
  std::string shown_;
  float lastShown_ = 0;
  bool repeatable_ = false;  // shown_ holds lastShown_ in the running count's format
};
