#pragma once
// Names of enumeration values, for content and records that write a value by name
// ("Idle_vacuum") and for texts that show it. A type opts in by specialising EnumNames:
//   template <> struct engine::EnumNames<Mode> {
//     static constexpr bool defined = true;
//     static constexpr std::pair<Mode, const char*> names[] = {{Mode::A, "A"}, ...};
//   };
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};

// The listed name of value; empty for a number that is no listed member.
template <class E>
  requires EnumNames<E>::defined
constexpr std::string_view EnumName(E value) {
  for (const auto& [member, name] : EnumNames<E>::names)
    if (member == value) return name;
  return {};
}

}  // namespace engine
