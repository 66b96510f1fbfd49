#pragma once
// The character's animator states; each value's name is the state's name.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class PlayerAnimType : int { Idle = 0, Walk = 1, Driving = 2, Idle_vacuum = 3 };

template <>
struct engine::EnumNames<PlayerAnimType> {
  static constexpr bool defined = true;
  static constexpr std::pair<PlayerAnimType, const char*> names[] = {{PlayerAnimType::Idle, "Idle"},
                                                                     {PlayerAnimType::Walk, "Walk"},
                                                                     {PlayerAnimType::Driving, "Driving"},
                                                                     {PlayerAnimType::Idle_vacuum, "Idle_vacuum"}};
};

// The state name of a value ("Idle_vacuum"); empty for a number that is no member.
std::string_view ToString(PlayerAnimType type);
