/*
 * Formats a plane as its normal, printed by the normal's own ToString, followed by the distance to
 * two decimals.
 */
#include "engine/math/Plane.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Plane::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, ", distance:%.2f)", static_cast<double>(distance));
  std::string s = "(normal:";
  s += normal.ToString();
  s += buf;
  return s;
}

std::ostream& operator<<(std::ostream& os, const Plane& p) { return os << p.ToString(); }

}  // namespace engine
