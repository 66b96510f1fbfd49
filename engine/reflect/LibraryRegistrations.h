#pragma once
// Component and record types register from static initialisers, which a static library
// keeps only when it is linked whole. The engine, pimzu and game libraries each also
// register a marker type from an object file nothing refers to ("EngineRegistrations",
// "PimzuRegistrations", "GameRegistrations"), so a library's marker is missing exactly
// when the library was linked without its registrations. Messages about an unknown type
// name that library, so the fault is not mistaken for a typo in the content.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LibraryRegistrations {
 public:
  // "; the <lib> library was linked without its registrations (link it whole)" for each
  // library whose marker is not registered; empty when every marker is.
  static std::string MissingNote();
  // The same over a given lookup of registered type names.
  static std::string MissingNote(const std::function<bool(std::string_view typeName)>& isRegistered);
};

}  // namespace engine
