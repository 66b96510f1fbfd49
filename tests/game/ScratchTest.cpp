/*
 * Walks the player toward nearly undiggable sand and prints its position every 20 frames; the
 * result is the printed trace, as nothing is asserted.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/Stage.h"
#include "tests/game/GameFixture.h"
using namespace engine;
namespace {
using Scratch = game_testing::GameFixture;
TEST_F(Scratch, Wall) {
  Quorvane::SetSettings({.ready_at_start = true, .ready_after_frames = 3});
  BuildGame(1);
  Step();
  auto player = playerManager->_player;
  // At 0.00001 per dig the sand hardly sinks. The list is replaced before the level is set,
  // because the level selects an entry from it.
  stageManager->crntStage->_terrainDiggers[0]->_sandInfos = {SandInfo{0.00001f, 0.35f, 0, 0}};
  stageManager->crntStage->_terrainDiggers[0]->SetCurrentPlayerVacuumLv(1);
  player->_trn->set_position(Vector3{0, 0, 2.6f});
  Input::InjectKey(KeyCode::UpArrow, true);
  for (int f = 0; f < 240; ++f) { Step(); if (f % 20 == 0) std::printf("f%d pos %s\n", f, player->_trn->position().ToString().c_str()); }
  Input::InjectKey(KeyCode::UpArrow, false);
}
}
