#pragma once
// The content rules the game relies on, checked when the pack loads (before the first
// scene): every catalogue asset and the scene "Main" are loaded, which checks types, fields,
// values and references, then the game's own rules: non-empty lists, square readable
// brushes, complete stages and players, sand heights that obey the threshold, coins the
// uncover test can find, and the collision matrix that keeps the goal to one entry. A
// failure throws ContentError "file: object path: Type.field: problem".
#include <string>

#include "engine/core/GameObject.h"

class PackChecks {
 public:
  // The pack at the content root; the project settings must already be applied.
  static void Run();
  // One tree built from `file` (a template, or a scene built as one).
  static void CheckTree(const engine::Ref<engine::GameObject>& root, const std::string& file);
  // The live collision matrix against the pack's table.
  static void CheckCollisionMatrix();

  // The uncover test looks down from this far above a coin (the coin's own distance).
  static constexpr float kCoinTestDistance = 3.0f;
};
