#pragma once
// Random personal first names from a fixed table of common US first names.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Pimzu::Utilities::PersonalNameList {

inline constexpr std::size_t USNameCount = 2000;

// Male names, then female names, each run alphabetical; names given to both appear twice, so
// they are drawn twice as often.
extern const std::array<std::string_view, USNameCount> USNameList;

// An entry chosen uniformly by index from the engine's shared generator.
std::string RandomName();

}  // namespace Pimzu::Utilities::PersonalNameList
