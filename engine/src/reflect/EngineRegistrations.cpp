// The engine library's registration marker (see LibraryRegistrations): nothing refers to
// this file, so it is linked exactly when the library's registrations are.
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {
struct EngineRegistrations {};
}  // namespace

ENGINE_TYPE(EngineRegistrations) {}

}  // namespace engine
