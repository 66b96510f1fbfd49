// Random play on the real pack: 20,000 frames of random stick input and random taps over
// stages 1 and 2. Runs in the sanitizer build (or with SANDGAME_SOAK=1 set); elsewhere it is
// skipped, so the release suite stays fast.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "engine/terrain/TerrainData.h"
#include "game/Coin.h"
#include "game/PlayerManager.h"
#include "game/Stage.h"
#include "game/StageManager.h"
#include "game/TerrainDigger.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

bool SoakWanted() {
  const char* env = std::getenv("SANDGAME_SOAK");
  return kSanitized || (env && *env && std::string(env) != "0");
}

// What must hold whenever it is checked; fails the test with the first problem.
class Invariants {
 public:
  void NewStage() {
    heights_.clear();
    objectsAtStart_ = World::Require().objects().size();
  }

  void Check(long frame) {
    auto stages = Object::FindObjectOfType<StageManager>();
    auto players = Object::FindObjectOfType<PlayerManager>();
    ASSERT_TRUE(stages && stages->crntStage && players) << "frame " << frame;
    for (const auto& digger : stages->crntStage->_terrainDiggers) {
      Ref<TerrainData> data = digger->terrainData;
      ASSERT_TRUE(data) << "frame " << frame;
      float threshold = 0;
      for (const auto& s : digger->_sandInfos) threshold = std::max(threshold, s.threshold);
      const int res = data->heightmapResolution();
      const float* h = data->heightsData();
      auto& before = heights_[digger->GetInstanceID()];
      if (before.empty()) before.assign(h, h + static_cast<std::size_t>(res) * static_cast<std::size_t>(res));
      for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_TRUE(h[i] == 0 || h[i] >= threshold)
            << "frame " << frame << ": " << digger->gameObject()->name() << " sample " << i << " at " << h[i];
        ASSERT_LE(h[i], before[i]) << "frame " << frame << ": sand rose at sample " << i;
        before[i] = h[i];
      }
    }
    // Each coin counted once: coins held plus coins spent equal the coins picked up.
    // Picked coins switch off; stacked ones move to the character, spent ones are hidden.
    int picked = 0;
    for (GameObject* go : World::Require().objects())
      if (go->residence() == Residence::Scene)
        if (auto coin = go->GetComponent<Coin>(); coin && !coin->enabled()) ++picked;
    int spent = 0;
    for (int lv = 1; lv < players->powerLv; ++lv) spent += 5 * lv;
    for (int lv = 1; lv < players->magnetLv; ++lv) spent += 3 * lv;
    ASSERT_EQ(players->coinCount + spent, picked) << "frame " << frame;
    // Pools and rebuilt characters level off: nothing grows without bound.
    const std::size_t live = World::Require().objects().size();
    ASSERT_LE(live, objectsAtStart_ + 300) << "frame " << frame << ": " << live << " live objects";
  }

 private:
  std::map<int, std::vector<float>> heights_;
  std::size_t objectsAtStart_ = 0;
};

}  // namespace

TEST(Soak, RandomStickAndTapsOnStagesOneAndTwo) {
  if (!SoakWanted()) GTEST_SKIP() << "the soak runs in the sanitizer build, or with SANDGAME_SOAK=1";
  constexpr int kFramesPerStage = 10000;
  testing_support::TempDataDir data;
  PimzuStorageManager::Reset();
  Screen::ResetToDefaults();
  Quorvane::SetSettings({});
  ScopedLogCapture log;
  std::mt19937 rng(20240611);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  const char* const kButtons[] = {"UpgradePanel/Window/button_power", "UpgradePanel/Window/button_magnet",
                                  "UpgradePanel/Window/button_close", "UpgradePanel/button_mask"};
  {
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    AutoplayBot bot(runtime);
    Invariants invariants;
    for (int stage = 1; stage <= 2; ++stage) {
      if (stage == 2) {
        // Straight to stage 2, as a run that had cleared stage 1 starts.
        bot.ReleaseStick();
        PimzuStorageManager::Save<int>(PimzuStorageFilename::Main_Data, "STAGE_NUM", 2);
        SceneManager::LoadScene("Main");
        bot.Step(2);
      }
      bot.Step(2);
      ASSERT_EQ(Object::FindObjectOfType<StageManager>()->stageNum, stage);
      invariants.NewStage();
      int frame = 0;
      while (frame < kFramesPerStage) {
        const float pick = uniform(0, 1);
        int hold = static_cast<int>(uniform(10, 120));
        if (pick < 0.6f) {
          // Wander, leaning north where the sand and the goal are, sometimes toward the house.
          const bool home = uniform(0, 1) < 0.15f;
          Vector2 dir = home ? Vector2{-8, -1.5f} : Vector2{uniform(-1, 1), uniform(-0.6f, 1)};
          for (int i = 0; i < hold && frame < kFramesPerStage; ++i, ++frame) {
            if (home) {
              const Vector3 p = bot.PlayerPosition();
              bot.HoldStick({-8 - p.x, -1.5f - p.z});
            } else {
              bot.HoldStick(dir);
            }
            bot.Step();
          }
        } else if (pick < 0.75f) {
          bot.ReleaseStick();
          for (int i = 0; i < hold / 2 && frame < kFramesPerStage; ++i, ++frame) bot.Step();
        } else if (pick < 0.9f) {
          bot.TapButton(kButtons[std::uniform_int_distribution<int>(0, 3)(rng)]);
          ++frame;
        } else {
          bot.Tap(bot.ToScreen({uniform(0, 1080), uniform(0, 1920)}));
          ++frame;
        }
        if (frame % 100 < 2) {
          invariants.Check(frame);
          if (testing::Test::HasFatalFailure()) return;
          ASSERT_EQ(bot.errorsLogged(), 0) << "frame " << frame << ": " << log->Texts(LogLevel::Error)[0];
        }
      }
      invariants.Check(frame);
      if (testing::Test::HasFatalFailure()) return;
    }
    bot.ReleaseStick();
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  for (const auto& e : log->Texts(LogLevel::Error)) ADD_FAILURE() << e;
}
