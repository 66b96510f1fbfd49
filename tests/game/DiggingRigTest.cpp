// The whole road through the sand: the joystick held against a sand wall.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/ui/Joystick.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/Stage.h"
#include "game/TerrainDigger.h"
#include "game/Vacuumer.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

class DiggingRigTest : public GameFixture {};

TEST_F(DiggingRigTest, HeldAgainstASandWallTheCharacterDigsThrough) {
  Quorvane::SetSettings({.ready_at_start = true, .ready_after_frames = 3});
  BuildGame(1);
  Step();
  auto player = playerManager->_player;
  auto sand = stageManager->crntStage->_terrainDiggers[0];
  // The wall's face is at z 3.5; its top at world 0.9, higher than the character can step.
  player->_trn->set_position(Vector3{0, 0, 2.6f});
  Steps(3);
  const float sandBefore = [&] {
    float sum = 0;
    for (int r = 0; r < sand->heightMapY; ++r)
      for (int c = 0; c < sand->heightMapX; ++c) sum += sand->heightmapData(r, c);
    return sum;
  }();

  Input::InjectKey(KeyCode::UpArrow, true);
  Steps(3);
  EXPECT_TRUE(ui.joystick->pressed);
  EXPECT_FLOAT_EQ(ui.joystick->Vertical(), 1.0f);
  int hitFrames = 0;
  std::size_t mostPuffs = 0;
  for (int f = 0; f < 180; ++f) {  // 3 s at 60 fps
    Step();
    if (player->_vacuumer->IsHit()) ++hitFrames;
    if (fxManager->dustFxPool) mostPuffs = std::max(mostPuffs, fxManager->dustFxPool->objList.size());
  }
  Input::InjectKey(KeyCode::UpArrow, false);
  Step();
  EXPECT_FALSE(ui.joystick->pressed);

  EXPECT_GT(hitFrames, 150);
  float sandAfter = 0;
  int opened = 0;
  for (int r = 0; r < sand->heightMapY; ++r)
    for (int c = 0; c < sand->heightMapX; ++c) {
      const float h = sand->heightmapData(r, c);
      sandAfter += h;
      if (h == 0 && r > 0) ++opened;
      ASSERT_TRUE(h == 0 || h >= 0.35f);
    }
  EXPECT_LT(sandAfter, sandBefore);
  EXPECT_GT(opened, 20);
  // It made its way into the sand.
  EXPECT_GT(player->_trn->position().z, 4.5f);
  EXPECT_EQ(player->_vacuumer->castCount, 3);

  // Dust puffs were recycled: at most about castCount x lifetime / interval out at once.
  ASSERT_TRUE(fxManager->dustFxPool);
  EXPECT_GT(mostPuffs, 0u);
  EXPECT_LE(mostPuffs, 18u);
  Steps(70);  // a little more than a lifetime without the stick: the vacuum still digs
  player->_vacuumer->gameObject()->SetActive(false);
  Steps(70);
  EXPECT_EQ(fxManager->dustFxPool->ActiveCount(), 0);
  EXPECT_EQ(fxManager->dustFxPool->QueuedCount(), static_cast<int>(fxManager->dustFxPool->objList.size()));
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

}  // namespace
