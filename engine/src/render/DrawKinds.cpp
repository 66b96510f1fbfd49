/*
 * Appends a kind unless its type is already listed, so repeated adds change nothing.
 */
#include "engine/src/render/DrawKinds.h"

#include <algorithm>

namespace engine {

void DrawKinds::Add(const Kind& kind) {
  if (std::none_of(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.type == kind.type; }))
    kinds_.push_back(kind);
}

}  // namespace engine
