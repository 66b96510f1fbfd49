// The HUD's coin counter: a count-up when coins arrive, the player manager's texts at rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/CoinTextCountUp.h"
#include "game/PlayerManager.h"
#include "pimzu/UI/TextMeshProUGUIWithCountUpInt.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class CoinTextCountUpTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    manager = NewComponent<PlayerManager>("Managers");
    auto go = NewObject("CoinText");
    counter = go->AddComponent<CoinTextCountUp>();
    text = go->GetComponent<Pimzu::UI::TextMeshProUGUIWithCountUpInt>();
    manager->text_coin = text;
    manager->UpdateCoinText();
    Step(0.05);
  }
  // The texts of the next frames, repeats dropped.
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> out{text->text()};
    for (int i = 0; i < frames; ++i) {
      Step(0.05);
      if (text->text() != out.back()) out.push_back(text->text());
    }
    return out;
  }

  Ref<PlayerManager> manager;
  Ref<CoinTextCountUp> counter;
  Ref<Pimzu::UI::TextMeshProUGUIWithCountUpInt> text;
};

TEST_F(CoinTextCountUpTest, ArrivingCoinsCountUpAndEndOnTheManagersText) {
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "0");
  manager->GetCoin(10);
  EXPECT_EQ(text->text(), "10");  // the manager writes the count at once...
  Step(0.05);
  EXPECT_NE(text->text(), "10");  // ...and the counter counts up to it from the old one
  const auto shown = Shown(10);
  EXPECT_EQ(shown.back(), "10");
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
  EXPECT_GE(shown.size(), 3u);
}

TEST_F(CoinTextCountUpTest, SpendingLeavesTheManagersCountDownAlone) {
  manager->GetCoin(12);
  Shown(10);
  manager->coinCount = 7;
  manager->UpdateCoinTextWithAnim(12, 0.5f);
  const auto shown = Shown(15);
  EXPECT_EQ(shown.front(), "12");
  EXPECT_EQ(shown.back(), "7");
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
  manager->GetCoin(1);  // and the next arrival counts from there
  Step(0.05);
  EXPECT_EQ(text->text(), "7");
  Shown(10);
  EXPECT_EQ(text->text(), "8");
}

}  // namespace
