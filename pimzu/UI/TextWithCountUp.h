#pragma once
// A UI text that counts a number from one given value to another through a format; it
// keeps no value between counts. The int form ends on the exact count.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/ui/Text.h"

class TextWithCountUp : public engine::Text {
 public:
  void CountUpAnimation(const std::string& format, int oldCount, int count, float duration);
  void CountUpAnimation(const std::string& format, float oldCount, float count, float duration);

 private:
  engine::Coroutine _CountUpAnimation(const std::string& format, int oldCount, int count, float duration);
  engine::Coroutine _CountUpAnimation(const std::string& format, float oldCount, float count, float duration);
  template <class N>
  void Show(const std::string& format, N n);

  engine::Coroutine coroutine;
  std::string shown_;
  float lastShown_ = 0;
  bool repeatable_ = false;  // shown_ holds lastShown_ in the running count's format
};
