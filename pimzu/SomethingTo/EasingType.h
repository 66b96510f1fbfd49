#pragma once
// How a tween of the SomethingTo family shapes its progress.
#include <string>

enum class EasingType : int { Linear = 0, Smooth = 1 };

std::string ToString(EasingType value);
