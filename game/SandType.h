#pragma once
// The three usual sand settings, in their order in a digger's list.
enum class SandType : int { Slow = 0, Normal = 1, Fast = 2 };
