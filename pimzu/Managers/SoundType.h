#pragma once
// The sound manager's categories, stored as int. Operations treat Voice as voices, BGM as
// music and every other value as sound effects.
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class SoundType : int { BGM = 0, SE = 1, Voice = 2 };

template <>
struct engine::EnumNames<SoundType> {
  static constexpr bool defined = true;
  static constexpr std::pair<SoundType, const char*> names[] = {
      {SoundType::BGM, "BGM"}, {SoundType::SE, "SE"}, {SoundType::Voice, "Voice"}};
};
