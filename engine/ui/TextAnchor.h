/*
 * Names the nine places of a three by three grid and gives the reflection code their names as
 * text.
 */
#pragma once
// Where text, or a layout group's children, sit in a rectangle.
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Numbered row by row from the top left, so value / 3 is the row and value % 3 the column:
// MiddleRight is 5, row 1, column 2.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr bool defined = true;
  // A new enumerator needs its own pair here.
  static constexpr std::pair<TextAnchor, const char*> names[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};

}  // namespace engine
