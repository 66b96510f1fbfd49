#pragma once
// The player character as the game's templates build it: the root (character controller,
// body, capsule, the player itself), "Body" (animator), "Nozzle" (vacuum and its suction
// effects), the coin columns on the back and the magnet (a trigger sphere picking coins).
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/Player.h"

namespace rigs {

struct PlayerShape {
  std::string name = "player";
  float moveSpeed = 2;
  float angle = 30;
  float distance = 4;
  int castCount = 3;
  int brushIndex = 0;
  bool isDriver = false;
  int columns = 3;
  int suctionEffects = 11;  // the vacuum's effect objects (0: none)
};

// The character's animator states (Idle, Walk, Driving, Idle_vacuum), a new asset of `world`.
engine::Ref<engine::AnimatorController> PlayerAnimator(engine::World& world);

// A character at `position`: a template to instantiate, or a live one in the scene.
engine::Ref<Player> PlayerRig(engine::World& world, const PlayerShape& shape, engine::Residence residence,
                              const engine::Ref<engine::AnimatorController>& animator,
                              const engine::Vector3& position = {0, 0, 0});

}  // namespace rigs
