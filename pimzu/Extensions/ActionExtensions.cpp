/*
 * Gives each signature a callable target with an empty body, so a caller can invoke it without
 * testing for an empty std::function.
 */
#include "pimzu/Extensions/ActionExtensions.h"

namespace ActionExtensions {
const std::function<void()> EmptyAction = [] {};
const std::function<void(int)> EmptyActionInt = [](int) {};
const std::function<void(float)> EmptyActionFloat = [](float) {};
const std::function<void(bool)> EmptyActionBool = [](bool) {};
}  // namespace ActionExtensions
