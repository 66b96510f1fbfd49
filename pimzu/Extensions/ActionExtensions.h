#pragma once
// The shared do-nothing callbacks, passed wherever an operation wants a callback and the
// caller has none.
#include <functional>

namespace ActionExtensions {
extern const std::function<void()> EmptyAction;
extern const std::function<void(int)> EmptyActionInt;
extern const std::function<void(float)> EmptyActionFloat;
extern const std::function<void(bool)> EmptyActionBool;
}  // namespace ActionExtensions
