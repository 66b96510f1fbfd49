#pragma once
// Where the clock validator's current check stands.
enum class TimeValidateState { Requesting = 0, Succeeded = 1, Failed = 2 };
