#pragma once
// The upgrade house's animator states; each value's name is the state's name.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class HouseAnimType : int { None = 0, Coin = 1, Sphere = 2 };

template <>
struct engine::EnumNames<HouseAnimType> {
  static constexpr bool defined = true;
  static constexpr std::pair<HouseAnimType, const char*> names[] = {
      {HouseAnimType::None, "None"}, {HouseAnimType::Coin, "Coin"}, {HouseAnimType::Sphere, "Sphere"}};
};

// The state name of a value ("Coin"); empty for a number that is no member.
std::string_view ToString(HouseAnimType type);
