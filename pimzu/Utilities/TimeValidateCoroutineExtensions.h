#pragma once
// Withdraws a queued clock-validation callback through the handle TimeValidation gave,
// which may be none.
#include <memory>

#include "pimzu/Utilities/TimeValidateCoroutine.h"

namespace TimeValidateCoroutineExtensions {
void StopCoroutine(const std::shared_ptr<TimeValidateCoroutine>& coroutine);
}
