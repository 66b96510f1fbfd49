// Button, toggle and slider feedback through the sound and vibration managers.
#include <gtest/gtest.h>

#include "engine/android/JavaBridge.h"
#include "engine/math/Random.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "pimzu/Managers/VibrationManager.h"
#include "pimzu/UI/ButtonEventReceiver.h"
#include "pimzu/UI/ButtonWithText.h"
#include "pimzu/UI/ToggleEventReceiver.h"
#include "pimzu/Utilities/SliderEventReceiver.h"
#include "tests/support/FakeJavaBridge.h"
#include "tests/support/SoundFixture.h"

using namespace engine;

namespace {

class FeedbackTest : public testing_support::SoundFixture {
 protected:
  // Members are initialised before this body runs, so the vibration manager is added when the fake
  // bridge is already in place.
  FeedbackTest() { Manager()->gameObject()->AddComponent<VibrationManager>(); }
  // Clip names of the effects and voices started, in order.
  std::vector<std::string> Played() {
    // The list covers every source since the test began and is not cleared between checks, so a
    // second click adds to the first.
    std::vector<std::string> out;
    for (auto& s : Sources()) out.push_back(s->clip()->name() + (s->outputAudioMixerGroup()->name() == "Voice" ? " (voice)" : ""));
    return out;
  }
  // Declared before scope_, which takes it as its argument; members are built in this order and
  // destroyed in reverse.
  std::shared_ptr<testing_support::FakeJavaBridge> fake_ = std::make_shared<testing_support::FakeJavaBridge>();
  ScopedJavaBridge scope_{fake_};
};

TEST_F(FeedbackTest, AButtonClickPlaysTheListsAndTheFixedNameThenVibrates) {
  auto go = NewObject("Buy");
  // The object stays inactive until the fields are set, so anything that runs on activation sees
  // the final settings.
  go->SetActive(false);
  auto receiver = go->AddComponent<ButtonEventReceiver>();
  ASSERT_TRUE(go->GetComponent<Button>()) << "the button comes with the receiver";
  // A list with one entry leaves the random pick no choice, which makes the order of the three
  // sounds predictable: effect list, voice list, fixed name.
  receiver->randomPlaySEFilenames = {"se/chime"};
  receiver->randomPlayVoiceFilenames = {"voice/hello"};
  receiver->onClickPlaySEFilename = "se/click";
  receiver->vibrationType = VibrationType::OnceWeak;
  go->SetActive(true);
  go->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(Played(), (std::vector<std::string>{"chime", "hello (voice)", "click"}));
  EXPECT_EQ(fake_->Vibrations(), std::vector<std::string>{"vibrate(10L)"});
  go->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(Played().size(), 6u) << "no limit on simultaneous plays";
}

TEST_F(FeedbackTest, AButtonWithNothingSetOnlyAsksForItsVibration) {
  auto receiver = NewComponent<ButtonEventReceiver>("Plain");
  auto button = receiver->GetComponent<Button>();
  button->onClick.Invoke();
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(fake_->Vibrations().empty()) << "None vibrates nothing";
  receiver->vibrationType = VibrationType::Once;
  // With the type now set to Once, the disabled manager is the only thing left that can keep this
  // click from vibrating.
  VibrationManager::Instance()->set_IsEnable(false);
  button->onClick.Invoke();
  EXPECT_TRUE(fake_->Vibrations().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FeedbackTest, ARandomListPicksFromTheSharedGenerator) {
  auto receiver = NewComponent<ButtonEventReceiver>("Random");
  receiver->randomPlaySEFilenames = {"se/click", "se/chime", "a/hit"};
  // The fixed seed makes the picks the same on each run. With 30 draws from three names, a given
  // name is missed with a chance of about (2/3)^30, or 1 in 190,000.
  Random::InitState(7);
  for (int i = 0; i < 30; ++i) receiver->GetComponent<Button>()->onClick.Invoke();
  auto played = Played();
  for (const char* name : {"click", "chime", "hit"})
    EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name;
}

TEST_F(FeedbackTest, AToggleSoundsOnlyWhenSwitchedOn) {
  auto go = NewObject("Switch");
  go->SetActive(false);
  auto receiver = go->AddComponent<ToggleEventReceiver>();
  receiver->onClickPlaySEFilename = "se/click";
  receiver->vibrationType = VibrationType::DoubleStrong;
  auto toggle = go->GetComponent<Toggle>();
  // Starts the toggle as on without raising an event, so the next line is a real change to off and
  // shows that this direction is silent.
  toggle->SetIsOnWithoutNotify(true);
  go->SetActive(true);
  toggle->set_isOn(false);
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(fake_->Vibrations().empty());
  toggle->set_isOn(true);  // by code that notifies, as a user's switch would
  EXPECT_EQ(Played(), std::vector<std::string>{"click"});
  EXPECT_EQ(fake_->Vibrations(), std::vector<std::string>{"vibrate(80L)"});
}

TEST_F(FeedbackTest, ASliderSoundsOncePerValueChange) {
  auto receiver = NewComponent<SliderEventReceiver>("Volume");
  receiver->onClickPlaySEFilename = "se/click";
  auto slider = receiver->GetComponent<Slider>();
  // The first write counts as a change too, so four writes with one repeat give three sounds.
  slider->set_value(0.25f);
  slider->set_value(0.5f);
  slider->set_value(0.5f);  // no change, no sound
  slider->set_value(0.75f);
  EXPECT_EQ(Played().size(), 3u);
}

TEST_F(FeedbackTest, AButtonWithTextReadsAndWritesItsLabel) {
  auto button = NewComponent<ButtonWithText>("Next");
  EXPECT_EQ(button->text(), "");
  // With no label assigned, reading gives an empty string and writing is ignored; neither may
  // fail.
  button->set_text("ignored without a label");
  auto label = NewComponent<Text>("Label");
  label->set_text("NEXT");
  button->textObject = label;
  EXPECT_EQ(button->text(), "NEXT");
  button->set_text("つぎへ");
  EXPECT_EQ(label->text(), "つぎへ");
}

}  // namespace
