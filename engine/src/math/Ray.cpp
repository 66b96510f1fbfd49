#include "engine/math/Ray.h"

#include <ostream>

namespace engine {

std::string Ray::ToString() const {
  std::string s = "Origin: ";
  s += origin_.ToString();
  s += ", Dir: ";
  s += direction_.ToString();
  return s;
}

std::ostream& operator<<(std::ostream& os, const Ray& r) { return os << r.ToString(); }

}  // namespace engine
