#include "engine/math/Vector2Int.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector2Int::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d)", x, y);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) { return os << v.ToString(); }

}  // namespace engine
