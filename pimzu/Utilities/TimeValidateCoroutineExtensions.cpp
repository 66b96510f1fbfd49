/*
 * Forwards to Remove and ignores a null handle, so callers need no test.
 */
#include "pimzu/Utilities/TimeValidateCoroutineExtensions.h"

namespace TimeValidateCoroutineExtensions {

void StopCoroutine(const std::shared_ptr<TimeValidateCoroutine>& coroutine) {
  if (coroutine) coroutine->Remove();
}

}  // namespace TimeValidateCoroutineExtensions
