#pragma once
// What a caller gets back when its callback was queued for the running check: Remove
// withdraws that callback (the check goes on); a second Remove does nothing.
#include <functional>

class TimeValidateCoroutine {
 public:
  explicit TimeValidateCoroutine(std::function<void()> removeAction);
  void Remove();

  std::function<void()> removeAction;
};
