#pragma once
// Bools as numbers: 1 or 0, and +1 or -1.

namespace BoolExtensions {

inline int ToInt(bool b) { return b ? 1 : 0; }
inline int ToIntPlusMinus(bool b) { return b ? 1 : -1; }

}  // namespace BoolExtensions
