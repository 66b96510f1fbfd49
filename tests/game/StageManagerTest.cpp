/*
 * Drives the stage flow from start-up to the goal and on to the scene reload. Ready builds the
 * managers, the first Step runs their Start, which reads the saved number and clones a stage, and
 * EnterGoal completes that stage and saves the next number. The SDK settings and the save file are
 * shared inputs, so they have to be in place before that first Step. Results are read from the UI,
 * the SDK notices, the logged errors and the file on disk.
 */
#include "game/StageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "game/Goal.h"
#include "game/Player.h"
#include "game/ResultPanel.h"
#include "game/Stage.h"
#include "game/StageDataSO.h"
#include "game/TerrainDigger.h"
#include "pimzu/Managers/FadeManager.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

class StageFlowTest : public GameFixture {
 protected:
  // Builds the scene without stepping it, so a test can still swap textures or add objects before
  // Start runs. The three-frame delay matters only when sdkReady is false.
  void Ready(bool sdkReady, int stageCount = 3) {
    Quorvane::SetSettings({.ready_at_start = sdkReady, .ready_after_frames = 3});
    BuildGame(stageCount);
  }
  void SaveStage(int n) { PimzuStorageManager::Save<int>(PimzuStorageFilename::Main_Data, "STAGE_NUM", n); }
  // Returns -1 when no number is stored, which no test here expects as a saved stage.
  int SavedStage() {
    PimzuStorageManager::Reset();  // read the file, not the cache
    return PimzuStorageManager::LoadOrDefault<int>(PimzuStorageFilename::Main_Data, "STAGE_NUM", -1);
  }
  // Finds the template behind the current stage by its clone name, which works because the
  // templates' names differ. Returns -1 if none matches.
  int TemplateIndex() {
    for (std::size_t i = 0; i < stages.size(); ++i)
      if (stageManager->crntStage->name() == stages[i]->name() + "(Clone)") return static_cast<int>(i);
    return -1;
  }
  // Fires the goal's callback directly, so the player need not walk there and no physics step is
  // involved.
  void EnterGoal() { stageManager->crntStage->_goal->onEnter(); }
};

TEST_F(StageFlowTest, FirstRunBuildsStageOneAndTheGoalSavesTwo) {
  Ready(true);
  Step();
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
  EXPECT_EQ(stageManager->stageNum, 1);
  EXPECT_EQ(ui.levelText->text(), "Level1");
  EXPECT_EQ(TemplateIndex(), 0);
  EXPECT_EQ(stageManager->crntStage->transform()->parent(), stageManager->_stageContainer);
  EXPECT_FALSE(stageManager->_stagePlaceholder->activeSelf());
  EXPECT_EQ(Notices("level_started"), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(Notices("initialize").empty());
  // The player manager is set up and the diggers know the power level and the brush.
  EXPECT_EQ(playerManager->powerLv, 1);
  EXPECT_EQ(playerManager->coinCount, 0);
  EXPECT_TRUE(playerManager->canMovePlayer);
  ASSERT_TRUE(playerManager->_player);
  auto digger = stageManager->crntStage->_terrainDiggers[0];
  EXPECT_EQ(digger->currentPlayerVacuumLv, 1);
  EXPECT_EQ(digger->brushData, stageManager->_brushes[0]);
  EXPECT_EQ(digger->brushSize, 8);

  EnterGoal();
  EXPECT_FALSE(playerManager->canMovePlayer);
  EXPECT_TRUE(ui.resultPanel->gameObject()->activeSelf());
  EXPECT_EQ(Notices("level_completed"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(stageManager->stageNum, 2);
  EXPECT_EQ(ui.levelText->text(), "Level1");  // the new number shows after the reload
  // The stored value is JSON text inside JSON: the number sits in a one-element list that is
  // itself saved as an escaped string.
  EXPECT_EQ(dataDir_.Read("Main_Data.pimzu"), R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[2]}"}]})");

  // The goal stays armed: a second entry completes and saves again.
  EnterGoal();
  EXPECT_EQ(Notices("level_completed"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(SavedStage(), 3);
}

// The parameter pairs a saved stage number, counted from 1, with the expected template index,
// counted from 0.
class StageCycleTest : public StageFlowTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The index is (number - 1) modulo the three templates: 12 gives 11 % 3 = 2, and 7 gives 6 % 3 =
// 0. The label and the notice keep the unwrapped number.
TEST_P(StageCycleTest, StageNumbersCycleThroughTheTemplates) {
  auto [number, index] = GetParam();
  SaveStage(number);
  Ready(true);
  Step();
  EXPECT_EQ(TemplateIndex(), index);
  EXPECT_EQ(stageManager->LOOPED_STAGE_INDEX(), index);
  EXPECT_EQ(stageManager->STAGE_COUNT(), 3);
  EXPECT_EQ(ui.levelText->text(), "Level" + std::to_string(number));
  EXPECT_EQ(Notices("level_started"), (std::vector<std::string>{std::to_string(number)}));
}

INSTANTIATE_TEST_SUITE_P(Numbers, StageCycleTest,
                         ::testing::Values(std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 0},
                                           std::pair{7, 0}, std::pair{12, 2}));

TEST_F(StageFlowTest, NotReadySdkGetsTheNumberCurrentWhenItCallsBack) {
  Ready(false);
  Step();  // Start: not ready, initialise
  EXPECT_EQ(Notices("initialize").size(), 1u);
  EXPECT_TRUE(Notices("level_started").empty());
  EnterGoal();  // the goal is reached before the SDK comes up
  EXPECT_EQ(Notices("level_completed"), (std::vector<std::string>{"1"}));
  // Five frames exceed the SDK's delay of three. The callback reports stage 2, since the goal has
  // already raised the number; one captured at Start would still be 1.
  Steps(5);
  EXPECT_EQ(Notices("level_started"), (std::vector<std::string>{"2"}));
  // More frames after the callback show that the start is reported just once.
  Steps(5);
  EXPECT_EQ(Notices("level_started").size(), 1u);
}

TEST_F(StageFlowTest, DestroyedStageManagerIsNotCalledBack) {
  Ready(false);
  Step();
  // Destroyed while the initialisation is pending; the six frames that follow carry the SDK past
  // its callback.
  Object::DestroyImmediate(stageManager->gameObject());
  Steps(6);
  EXPECT_TRUE(Notices("level_started").empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StageFlowTest, UnreadableSaveStartsStageOneWithAnError) {
  dataDir_.Write("Main_Data.pimzu", "{not json");
  Ready(true);
  Step();
  EXPECT_EQ(stageManager->stageNum, 1);
  EXPECT_EQ(ui.levelText->text(), "Level1");
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("StageManager: cannot read the saved stage number"), std::string::npos) << errors[0];
  // The unreadable file is kept under another name, which leaves the normal name free for the save
  // at the goal below.
  EXPECT_TRUE(std::filesystem::exists(dataDir_.File("Main_Data.pimzu.corrupt")));
  EnterGoal();
  EXPECT_EQ(SavedStage(), 2);
}

TEST_F(StageFlowTest, StageNumbersBelowOneStartStageOneAndTheLargestDoesNotOverflow) {
  SaveStage(-3);
  Ready(true);
  Step();
  EXPECT_EQ(stageManager->stageNum, 1);
  EXPECT_EQ(TemplateIndex(), 0);
  EXPECT_TRUE(Errors().empty());

  // Adding one to the largest int would be undefined behaviour, so the number has to stay where it
  // is, in memory and on disk.
  stageManager->stageNum = std::numeric_limits<int>::max();
  EnterGoal();
  EXPECT_EQ(stageManager->stageNum, std::numeric_limits<int>::max());
  EXPECT_EQ(SavedStage(), std::numeric_limits<int>::max());
}

TEST_F(StageFlowTest, FailedSaveAtTheGoalIsLoggedAndPlayGoesOn) {
  Ready(true);
  Step();
  // A folder where the file should be: the write fails.
  std::filesystem::create_directories(dataDir_.File("Main_Data.pimzu"));
  EnterGoal();
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("StageManager: cannot save the stage number"), std::string::npos) << errors[0];
  EXPECT_TRUE(ui.resultPanel->gameObject()->activeSelf());
  EXPECT_EQ(stageManager->stageNum, 2);
  // The store's cache holds the new number for this run.
  EXPECT_EQ(PimzuStorageManager::LoadOrDefault<int>(PimzuStorageFilename::Main_Data, "STAGE_NUM", 0), 2);
}

TEST_F(StageFlowTest, BrushesComeFromTheGreenChannelAndTheIndexIsClamped) {
  Ready(true);
  auto texture = NewAsset<Texture2D>(2, 2);
  // The first pixel's red of 0.9 differs from its green of 0.2, so reading the wrong channel would
  // show.
  texture->SetPixels(std::vector<Color>{{0.9f, 0.2f, 0, 1}, {0, 0.4f, 0, 1}, {0, 0.6f, 0, 1}, {0, 0.8f, 0, 1}});
  stageManager->_brushTexture2Ds = {texture};
  Step();
  ASSERT_EQ(stageManager->_brushes.size(), 1u);
  const auto& b = *stageManager->_brushes[0];
  EXPECT_FLOAT_EQ(b(0, 0), 0.2f);  // [pixel y][pixel x], bottom row first
  EXPECT_FLOAT_EQ(b(0, 1), 0.4f);
  EXPECT_FLOAT_EQ(b(1, 0), 0.6f);
  EXPECT_FLOAT_EQ(b(1, 1), 0.8f);

  stageManager->_brushTexture2Ds.clear();
  for (int n : {4, 6}) stageManager->_brushTexture2Ds.push_back(NewAsset<Texture2D>(n, n));
  stageManager->InitBrushes();
  auto digger = stageManager->crntStage->_terrainDiggers[0];
  // With two brushes the valid indices are 0 and 1: 7 clamps to 1 (size 6) and -2 to 0 (size 4).
  for (auto [index, size] : {std::pair{7, 6}, std::pair{-2, 4}, std::pair{1, 6}}) {
    playerManager->_player->brushIndex = index;
    stageManager->UpdateTerrainVacuumLv();
    EXPECT_EQ(digger->brushSize, size) << index;
  }
  // A 4 by 2 texture is not square and must be refused when the brushes are built.
  stageManager->_brushTexture2Ds.push_back(NewAsset<Texture2D>(4, 2));
  EXPECT_THROW(stageManager->InitBrushes(), ArgumentException);
}

TEST_F(StageFlowTest, NextReloadsMain) {
  Ready(true);
  Step();
  std::vector<std::string> loaded;
  // Replaces the scene builder with a recorder, so a reload only leaves its name in the list.
  world().SetSceneBuilder([&](World&, const std::string& name) { loaded.push_back(name); });
  EnterGoal();
  Step();  // the panel starts and subscribes
  PointerEventData click;
  ui.resultPanel->button_next->OnPointerClick(click);
  EXPECT_TRUE(loaded.empty());  // loads happen at the end of the frame
  Step();
  EXPECT_EQ(loaded, (std::vector<std::string>{"Main"}));
}

TEST_F(StageFlowTest, WithAFadeManagerNextReloadsAfterItsFadeOut) {
  Ready(true);
  auto fadeObject = NewObject("FadeManager");
  // The object stays inactive until the flag is set, so the manager never becomes active with
  // automatic fade-in on.
  fadeObject->SetActive(false);
  auto fade = fadeObject->AddComponent<FadeManager>();
  fade->isAutoFadeIn = false;
  fadeObject->SetActive(true);
  Step();
  std::vector<std::string> loaded;
  world().SetSceneBuilder([&](World&, const std::string& name) { loaded.push_back(name); });
  EnterGoal();
  Step();
  PointerEventData click;
  ui.resultPanel->button_next->OnPointerClick(click);
  Step();
  EXPECT_TRUE(loaded.empty());  // fading out first
  EXPECT_TRUE(fade->IsFading());
  Step();
  ui.resultPanel->button_next->OnPointerClick(click);  // a second press does not start it again
  // 0.5 s of the fade's clock at two GUI events a frame: 15 frames of 1/60 s.
  for (int i = 0; i < 12; ++i) Step();
  EXPECT_TRUE(loaded.empty());
  // The total is now 16 frames since the first press. Had the second press, two frames in,
  // restarted the fade, it would need 2 + 15 = 17 and the list would still be empty.
  for (int i = 0; i < 2; ++i) Step();
  EXPECT_EQ(loaded, (std::vector<std::string>{"Main"}));
}

}  // namespace
