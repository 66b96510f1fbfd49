#include "engine/math/Vector3Int.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector3Int::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d, %d)", x, y, z);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector3Int& v) { return os << v.ToString(); }

}  // namespace engine
