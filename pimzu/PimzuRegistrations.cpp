// The pimzu library's registration marker (see engine::LibraryRegistrations): nothing
// refers to this file, so it is linked exactly when the library's registrations are.
#include "engine/reflect/TypeInfo.h"

namespace {
struct PimzuRegistrations {};
}  // namespace

ENGINE_TYPE(PimzuRegistrations) {}
