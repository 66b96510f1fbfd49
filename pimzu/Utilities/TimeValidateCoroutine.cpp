#include "pimzu/Utilities/TimeValidateCoroutine.h"

#include <utility>

#include "pimzu/Extensions/ActionExtensions.h"

TimeValidateCoroutine::TimeValidateCoroutine(std::function<void()> action) : removeAction(std::move(action)) {}

void TimeValidateCoroutine::Remove() {
  auto action = removeAction;  // a copy: the call may not outlive the replacement
  action();
  removeAction = ActionExtensions::EmptyAction;
}
