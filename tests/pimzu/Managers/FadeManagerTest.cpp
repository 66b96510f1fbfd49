// The screen fade manager: its GUI commands frame by frame, with exact unscaled deltas.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/imgui/GUI.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/screen/Screen.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Managers/FadeManager.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Two GUI events a frame at 1/16 s: a fade advances 1/8 s per frame.
constexpr double kDt = 0.0625;

class FadeManagerTest : public testing_support::HeadlessWorld {
 protected:
  FadeManagerTest() { Screen::ResetToDefaults(); }

  // A manager without the automatic fade-in, started.
  Ref<FadeManager> Plain() {
    auto go = NewObject("Fade");
    go->SetActive(false);
    auto fm = go->AddComponent<FadeManager>();
    fm->isAutoFadeIn = false;
    go->SetActive(true);
    fm->onFadeInEnd.AddListener([this] { events.push_back("in end"); });
    fm->onFadeOutEnd.AddListener([this] { events.push_back("out end"); });
    Step(kDt);
    return fm;
  }
  // The cover's alpha drawn in the last frame; -1 when nothing was drawn.
  float Drawn() {
    const auto& cmds = world().GetSystem<GUIRecorder>().lastFrame();
    if (cmds.empty()) return -1;
    EXPECT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].position.width, static_cast<float>(Screen::width()));
    EXPECT_EQ(cmds[0].position.height, static_cast<float>(Screen::height()));
    return cmds[0].color.a;
  }
  Color DrawnColor() { return world().GetSystem<GUIRecorder>().lastFrame().at(0).color; }

  std::vector<std::string> events;
};

TEST_F(FadeManagerTest, ByDefaultOpaqueThenAHalfSecondFadeInAtTwoEventsAFrame) {
  auto fm = NewComponent<FadeManager>("Fade");
  fm->onFadeInEnd.AddListener([this] { events.push_back("in end"); });
  EXPECT_TRUE(fm->IsFade());
  EXPECT_TRUE(fm->IsFading());
  Step(kDt);
  EXPECT_EQ(Drawn(), 1);  // opaque black while the wait runs
  EXPECT_TRUE(DrawnColor().Equals(Color(0, 0, 0, 1)));
  // The second frame after creation starts FadeIn(0.5); its own two GUI events count.
  const float expected[] = {0.75f, 0.5f, 0.25f};
  for (float a : expected) {
    Step(kDt);
    EXPECT_FLOAT_EQ(Drawn(), a);
  }
  EXPECT_TRUE(events.empty());
  Step(kDt);  // 0.5 s on the fade's clock, 0.25 s of frames
  EXPECT_EQ(Drawn(), -1);
  EXPECT_EQ(events, (std::vector<std::string>{"in end"}));
  EXPECT_FALSE(fm->IsFade());
  EXPECT_FALSE(fm->IsFading());
  Steps(5, kDt);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(FadeManagerTest, EachInputEventAdvancesTheTimerToo) {
  auto fm = Plain();
  fm->FadeOut(1.0f, ActionExtensions::EmptyAction);
  Input::InjectPointer(PointerAction::Down, {5, 5});
  Step(kDt);
  EXPECT_FLOAT_EQ(Drawn(), 0.1875f);  // layout, the press, repaint: three times 1/16 s
}

TEST_F(FadeManagerTest, IntervalsOfZeroOrBelowEndAtTheFirstEventAndInfiniteOnesNever) {
  auto fm = Plain();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float interval : {0.0f, -1.0f, nan}) {
    events.clear();
    int calls = 0;
    fm->FadeOut(interval, [&] { ++calls; });
    Step(kDt);
    EXPECT_EQ(Drawn(), 1) << interval;
    EXPECT_EQ(events, (std::vector<std::string>{"out end"}));
    fm->FadeIn(interval, [&] { ++calls; });
    Step(kDt);
    EXPECT_EQ(Drawn(), -1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"out end", "in end"}));
  }
  fm->FadeOut(std::numeric_limits<float>::infinity(), ActionExtensions::EmptyAction);
  Steps(4, kDt);
  EXPECT_EQ(Drawn(), -1);  // level 0 for ever, never NaN
  EXPECT_TRUE(fm->IsFading());
}

TEST_F(FadeManagerTest, FadeOutKeepsTheColourAndShowHideAfterFades) {
  auto fm = Plain();
  fm->fadeColor = Color(1, 0.5f, 0.25f, 0.3f);
  fm->FadeOut(0.25f, ActionExtensions::EmptyAction);
  Step(kDt);
  EXPECT_TRUE(DrawnColor().Equals(Color(1, 0.5f, 0.25f, 0.5f)));
  Step(kDt);
  EXPECT_EQ(Drawn(), 1);
  fm->Hide();
  Step(kDt);
  EXPECT_EQ(Drawn(), -1);
  fm->Show();
  Step(kDt);
  EXPECT_EQ(Drawn(), 1);
  fm->FadeIn(0.25f);
  Steps(2, kDt);
  EXPECT_FALSE(fm->IsFade());
  fm->Show();  // the level is 1 again, but the colour's alpha stays 0 until the next fade
  EXPECT_TRUE(fm->IsFade());
  Step(kDt);
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(FadeManagerTest, RunsAtTimeScaleZeroAndReplacedFadesNeverReport) {
  auto fm = Plain();
  Time::set_timeScale(0);
  int first = 0, second = 0;
  fm->FadeOut(1.0f, [&] { ++first; });
  Step(kDt);
  fm->FadeIn(0.25f, [&] { ++second; });  // replaces the fade-out, from an opaque cover
  Step(kDt);
  EXPECT_FLOAT_EQ(Drawn(), 0.5f);
  Steps(3, kDt);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"in end"}));
}

TEST_F(FadeManagerTest, ACallbackMayStartTheNextFade) {
  auto fm = Plain();
  fm->FadeOut(0.125f, [&] { fm->FadeIn(0.25f); });
  Step(kDt);
  EXPECT_EQ(Drawn(), 1);
  EXPECT_TRUE(fm->IsFading());
  Step(kDt);
  EXPECT_FLOAT_EQ(Drawn(), 0.5f);
  Step(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"out end", "in end"}));
}

TEST_F(FadeManagerTest, FadeOutToTransitionLoadsAtTheEndOfTheFrameItCompletes) {
  auto fm = Plain();
  world().SetSceneBuilder([this](World&, const std::string& name) { events.push_back("load " + name); });
  fm->FadeOutToTransition(0.25f, "Main");
  Step(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{}));
  Step(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"out end", "load Main"}));
  EXPECT_FALSE(fm);  // the manager belonged to the replaced scene
}

TEST_F(FadeManagerTest, AwakeFadeDuplicatesAndTheTextureGoesWithItsManager) {
  auto go = NewObject("Fade");
  go->SetActive(false);
  auto fm = go->AddComponent<FadeManager>();
  fm->isAutoFadeIn = false;
  fm->isAwakeFade = true;
  const auto assets = world().assetCount();
  go->SetActive(true);
  EXPECT_EQ(world().assetCount(), assets + 1);  // the cover texture
  Step(kDt);
  EXPECT_EQ(Drawn(), 1);
  EXPECT_FALSE(fm->IsFading());

  auto second = NewObject("Other")->AddComponent<FadeManager>();
  Step(kDt);
  EXPECT_FALSE(second);  // removed itself; the first stays the instance
  EXPECT_EQ(FadeManager::Instance().get(), fm.get());
  EXPECT_EQ(world().assetCount(), assets + 1);
  Object::DestroyImmediate(fm);
  EXPECT_EQ(world().assetCount(), assets);
}

TEST(FadeManagerFields, TheEarlierNameFadeInIsReadIntoIsAutoFadeIn) {
  const TypeInfo* info = TypeInfo::FindByName("FadeManager");
  ASSERT_TRUE(info);
  const FieldInfo* field = info->FindField("fadeIn");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->name, "isAutoFadeIn");
}

}  // namespace
