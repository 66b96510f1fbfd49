#include "game/PlayerAnimType.h"

std::string_view ToString(PlayerAnimType type) {
  for (const auto& [value, name] : engine::EnumNames<PlayerAnimType>::names)
    if (value == type) return name;
  return {};
}
