#include "engine/math/Vector4.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector4::ToString() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(w));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << v.ToString(); }

}  // namespace engine
