#include "game/HouseAnimType.h"

std::string_view ToString(HouseAnimType type) {
  for (const auto& [value, name] : engine::EnumNames<HouseAnimType>::names)
    if (value == type) return name;
  return {};
}
