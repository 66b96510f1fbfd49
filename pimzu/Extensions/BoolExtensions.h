#pragma once

namespace BoolExtensions {

inline int ToInt(bool b) { return b ? 1 : 0; }
inline int ToIntPlusMinus(bool b) { return b ? 1 : -1; }

}  // namespace BoolExtensions
