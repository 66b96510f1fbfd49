/*
 * Prints the four channels as whole numbers, each widened to unsigned because %u expects that
 * type.
 */
#include "engine/math/Color32.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Color32::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "RGBA(%u, %u, %u, %u)", unsigned{r}, unsigned{g}, unsigned{b}, unsigned{a});
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
