// Random play on the real pack: 20,000 frames of random stick input and random taps over
// stages 1 and 2. Runs in the sanitizer build (or with SANDGAME_SOAK=1 set); elsewhere it is
// skipped, so the release suite stays fast.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/base/Debug.h"
#include "engine/runtime/Runtime.h"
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
    coins_ = Object::FindObjectsOfType<Coin>();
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
    // A picked coin switches off; a spent one goes with the character it was stacked on.
    int picked = 0;
    for (const auto& coin : coins_) picked += !coin || !coin->enabled();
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
  std::vector<Ref<Coin>> coins_;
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
  // The mask's centre lies under the window: tapping it there must not close the panel.
  const char* const kButtons[] = {"UpgradePanel/SafeArea/Window/button_power",
                                  "UpgradePanel/SafeArea/Window/button_magnet",
                                  "UpgradePanel/SafeArea/Window/button_close", "UpgradePanel/button_mask"};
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
      int nextCheck = 0;
      // One frame of play, with the invariants every 100 frames.
      auto step = [&] {
        bot.Step();
        if (++frame >= nextCheck) {
          nextCheck += 100;
          invariants.Check(frame);
          const auto errors = log->Texts(LogLevel::Error);
          EXPECT_TRUE(errors.empty()) << "frame " << frame << ": " << errors.front();
        }
        return frame < kFramesPerStage && !testing::Test::HasFailure();
      };
      auto panelOpen = [&] {
        auto panel = bot.CanvasChild("UpgradePanel");
        return panel && panel->activeSelf();
      };
      bool going = true;
      // Back home along the lane the character came up by.
      float lane0 = 0;
      while (going) {
        lane0 = bot.PlayerPosition().z > 2 ? lane0 : bot.PlayerPosition().x;
        // An open panel holds the player: mostly tap its buttons then.
        const float pick = panelOpen() && uniform(0, 1) < 0.7f ? 0.8f : uniform(0, 1);
        const int hold = static_cast<int>(uniform(20, 240));
        if (pick < 0.3f) {
          // Wander, leaning north where the sand and the goal are.
          const Vector2 dir{uniform(-1, 1), uniform(-0.3f, 1)};
          for (int i = 0; i < hold && going; ++i) {
            bot.HoldStick(dir);
            going = step();
          }
        } else if (pick < 0.5f) {
          // Dig north along a lane, where the coins lie.
          const float lane = uniform(-4.5f, 4.5f);
          const float goal = bot.PlayerPosition().z + uniform(3, 10);
          for (int i = 0; i < 400 && going && bot.PlayerPosition().z < goal; ++i) {
            const Vector3 p = bot.PlayerPosition();
            bot.HoldStick({lane - p.x, 2});
            going = step();
          }
        } else if (pick < 0.65f) {
          // Home to the upgrade ring.
          for (int i = 0; i < 900 && going && !panelOpen(); ++i) {
            const Vector3 p = bot.PlayerPosition();
            bot.HoldStick(p.z > 2 ? Vector2{lane0 - p.x, -2} : Vector2{-8 - p.x, (p.x > -6 ? 1.5f : -1.5f) - p.z});
            going = step();
          }
        } else if (pick < 0.75f) {
          bot.ReleaseStick();
          for (int i = 0; i < hold / 2 && going; ++i) going = step();
        } else if (pick < 0.9f) {
          // Buying more often than closing, so that purchases and rebuilt characters happen.
          bot.TapButton(kButtons[std::discrete_distribution<int>({40, 30, 15, 15})(rng)]);
          for (int i = 0; i < 10 && going; ++i) going = step();
        } else {
          bot.Tap(bot.ToScreen({uniform(0, 1080), uniform(0, 1920)}));
          going = step();
        }
      }
      if (testing::Test::HasFailure()) return;
      invariants.Check(frame);
      if (testing::Test::HasFatalFailure()) return;
    }
    bot.ReleaseStick();
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  for (const auto& e : log->Texts(LogLevel::Error)) ADD_FAILURE() << e;
}
