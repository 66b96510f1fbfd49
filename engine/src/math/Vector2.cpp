#include "engine/math/Vector2.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector2::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

}  // namespace engine
