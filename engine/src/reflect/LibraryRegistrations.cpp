/*
 * Looks for each library's marker type in the type table and builds a note about those that are
 * absent.
 */
#include "engine/reflect/LibraryRegistrations.h"

#include "engine/reflect/TypeInfo.h"

namespace engine {

namespace {
struct Marker {
  std::string_view library;
  std::string_view typeName;
};
constexpr Marker kMarkers[] = {
    {"engine", "EngineRegistrations"},
    {"pimzu", "PimzuRegistrations"},
    {"game", "GameRegistrations"},
};
}  // namespace

std::string LibraryRegistrations::MissingNote() {
  return MissingNote([](std::string_view name) { return TypeInfo::FindByName(name) != nullptr; });
}

// Empty when every marker is found. Each absent one adds a clause opening with a semicolon, so the
// note reads as the tail of another message.
std::string LibraryRegistrations::MissingNote(const std::function<bool(std::string_view typeName)>& isRegistered) {
  std::string note;
  for (const Marker& m : kMarkers) {
    if (isRegistered(m.typeName)) continue;
    note += "; the ";
    note += m.library;
    note += " library was linked without its registrations (link it whole)";
  }
  return note;
}

}  // namespace engine
