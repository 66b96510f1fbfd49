/*
 * Defines the vibration patterns and the table that pairs each with its name.
 */
#pragma once
// The vibration patterns, stored as int in settings and editor data.
#include <utility>

#include "engine/reflect/EnumNames.h"

// Stored data holds these numbers, so renumbering changes what existing data means.
enum class VibrationType : int {
  None = 0,
  Once = 1,
  OnceStrong = 2,
  OnceWeak = 3,
  DoubleStrong = 4,
  DoubleWeak = 5,
  Triple = 6,
};

// A new pattern needs a row here and a case in NativeUtils::PlayVibration.
template <>
struct engine::EnumNames<VibrationType> {
  static constexpr bool defined = true;
  static constexpr std::pair<VibrationType, const char*> names[] = {
      {VibrationType::None, "None"},           {VibrationType::Once, "Once"},
      {VibrationType::OnceStrong, "OnceStrong"}, {VibrationType::OnceWeak, "OnceWeak"},
      {VibrationType::DoubleStrong, "DoubleStrong"}, {VibrationType::DoubleWeak, "DoubleWeak"},
      {VibrationType::Triple, "Triple"},
  };
};
