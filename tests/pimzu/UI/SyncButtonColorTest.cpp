/*
 * Checks how a button's state tints the graphics below it, while the button's own image is left to
 * the button. The fixture builds the button and its descendants but adds no syncing component; a
 * test adds SyncButtonColor or SyncButtonPressedColor itself, because the state at that moment is
 * part of what is tested. From there a test changes the interactable flag or moves the pointer,
 * steps frames and compares the colours. Going into a tint multiplies the current colour, while
 * leaving it returns to the colour recorded on creation.
 */
#include "pimzu/UI/SyncButtonColor.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "pimzu/UI/SyncButtonPressedColor.h"
#include "tests/engine/ui/UIFixture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// Counts colour writes, to see how many fades drive it.
class CountingImage : public Image {
 public:
  int sets = 0;
  // Counts before passing the colour on, so a write that repeats the present colour counts too.
  void set_color(const Color& c) override {
    ++sets;
    Image::set_color(c);
  }
};

}  // namespace

ENGINE_TYPE(CountingImage) { t.Base<Image>(); }

namespace {

// Label and icon differ in all four channels, so a colour recorded from one and restored to the
// other would show.
const Color kLabel{1, 0.5f, 0.25f, 1};
const Color kIcon{0.5f, 0.5f, 0.5f, 0.8f};
// The two tints share their red, green and blue and differ in alpha alone. No test sets the
// button's colours, so both must match the ones a new Button has.
const Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};
const Color kPressed{0.78f, 0.78f, 0.78f, 1};

void ExpectColor(const Color& actual, const Color& expected, const char* what = "") {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// A button at (100, 100) of 200 x 100 with a label, an icon under the label and an inactive
// badge; the button's own image is white.
class SyncButtonColorTest : public UIFixture {
 protected:
  // Label and icon take no raycasts, so a press over them lands on the button's own image. Their
  // colours are set here, before a test adds the component that records them.
  SyncButtonColorTest() {
    MakeEventSystem();
    auto canvas = MakeCanvas();
    own = MakeRect("Button", canvas->transform(), 100, 100, 200, 100);
    button = own->gameObject()->AddComponent<Button>();
    label = MakeRect<CountingImage>("Label", own->transform(), 0, 0, 200, 100);
    label->set_color(kLabel);
    label->set_raycastTarget(false);
    icon = MakeRect("Icon", label->transform(), 0, 0, 50, 50);
    icon->set_color(kIcon);
    icon->set_raycastTarget(false);
    badge = MakeRect("Badge", own->transform(), 0, 0, 10, 10);
    badge->gameObject()->SetActive(false);
  }
  Ref<Image> own, icon, badge;
  Ref<CountingImage> label;
  Ref<Button> button;
};

TEST_F(SyncButtonColorTest, InteractableChangesFadeTheDescendantsToTheDisabledTintAndBack) {
  own->gameObject()->AddComponent<SyncButtonColor>();
  Steps(10);
  ExpectColor(label->color(), kLabel, "the flag as first seen starts no fade");

  // The fade multiplies the colour the graphic has when it starts.
  const Color moved{0.5f, 1, 1, 1};
  // From this colour the disabled tint is (0.39, 0.78, 0.78, 0.5). Three frames into the fade, red
  // must still be above 0.40.
  label->set_color(moved);
  button->set_interactable(false);
  Steps(3);
  EXPECT_GT(label->color().r, moved.r * kDisabled.r + 0.01f) << "fading over the control's fade duration";
  Steps(7);
  ExpectColor(label->color(), moved * kDisabled);
  ExpectColor(icon->color(), kIcon * kDisabled);
  ExpectColor(badge->color(), kDisabled, "inactive descendants too");
  ExpectColor(own->color(), Color(1, 1, 1, 1), "the control's own graphic is the toolkit's");

  // Back to the colours recorded on creation.
  button->set_interactable(true);
  Steps(10);
  ExpectColor(label->color(), kLabel);
  ExpectColor(icon->color(), kIcon);
  ExpectColor(badge->color(), Color(1, 1, 1, 1));
}

TEST_F(SyncButtonColorTest, ANonInteractableControlShowsTheDisabledTintAtOnceOnCreationAndOnEnable) {
  button->set_interactable(false);
  own->gameObject()->AddComponent<SyncButtonColor>();
  // No frame has passed since the component was added, so the tint is already in place without a
  // fade. For the label it is (0.78, 0.39, 0.195, 0.5).
  ExpectColor(label->color(), kLabel * kDisabled);
  Steps(10);
  ExpectColor(label->color(), kLabel * kDisabled, "applied to the recorded colour, not again on top");

  button->set_interactable(true);
  Steps(10);
  ExpectColor(label->color(), kLabel);
  own->gameObject()->SetActive(false);
  // The flag changes while the object is inactive, so enabling it has to pick up the new state by
  // itself.
  button->set_interactable(false);
  own->gameObject()->SetActive(true);
  ExpectColor(icon->color(), kIcon * kDisabled, "before the first frame it is shown");
}

// Covers creation on a disabled button and the flag going both ways after it, which would all tint
// under the colour transition.
TEST_F(SyncButtonColorTest, OtherTransitionsLeaveEveryGraphicAlone) {
  button->set_transition(Selectable::Transition::SpriteSwap);
  button->set_interactable(false);
  own->gameObject()->AddComponent<SyncButtonColor>();
  Steps(3);
  button->set_interactable(true);
  Steps(3);
  button->set_interactable(false);
  Steps(10);
  ExpectColor(label->color(), kLabel);
  ExpectColor(icon->color(), kIcon);
}

TEST_F(SyncButtonColorTest, PressedTintFollowsThePointerWhileTheButtonIsHeld) {
  own->gameObject()->AddComponent<SyncButtonPressedColor>();
  Step();
  Press({150, 150});
  Steps(2);
  EXPECT_LT(label->color().g, kLabel.g) << "fading";
  // Label green goes from 0.5 to 0.5 * 0.78 = 0.39, so two frames in it must lie between 0.40 and
  // 0.5.
  EXPECT_GT(label->color().g, kLabel.g * kPressed.g + 0.01f);
  Steps(8);
  ExpectColor(label->color(), kLabel * kPressed);
  ExpectColor(icon->color(), kIcon * kPressed);
  ExpectColor(own->color(), Color(1, 1, 1, 1));

  MoveTo({600, 600});  // left while held: back to the recorded colours
  Steps(10);
  ExpectColor(label->color(), kLabel);
  MoveTo({160, 150});  // back over it, still held: tinted again
  Steps(10);
  ExpectColor(label->color(), kLabel * kPressed);
  Release({160, 150});
  Steps(10);
  ExpectColor(label->color(), kLabel);
  ExpectColor(icon->color(), kIcon);

  // Pressed again while the release fade runs: the partly restored colour is multiplied.
  Press({150, 150});
  Steps(10);
  Release({150, 150});
  Steps(2);
  const Color partial = label->color();
  Press({150, 150});
  Steps(10);
  ExpectColor(label->color(), partial * kPressed);
  // Makes sure the release fade had not finished lifting the colour from 0.39 to 0.5 and had in
  // fact begun from a darker value: the second tint must end below 0.39. A partial green of 0.42,
  // say, would end near 0.33.
  EXPECT_LT(label->color().g, kLabel.g * kPressed.g);
}

TEST_F(SyncButtonColorTest, ANewPressedChangeStopsEveryFadeStillRunningSoOnlyOneDrivesAGraphic) {
  own->gameObject()->AddComponent<SyncButtonPressedColor>();
  // Ordinary frames come first, so that the long ones below stand out against the smoothed frame
  // time.
  Steps(30);
  Press({150, 150});
  // Slow frames: 0.1 s of scaled time pass while the fades, on the smoothed frame time,
  // are still under way.
  Step(0.05);
  Step(0.05);
  // The press fade must still be running here, or the count below would prove nothing.
  ASSERT_NE(label->color().g, kLabel.g * kPressed.g);
  Release({150, 150});
  // From zero, the next frame's writes are counted alone: one running fade gives 1, while a press
  // fade left alive beside the release fade would add its own.
  label->sets = 0;
  Step();
  EXPECT_EQ(label->sets, 1) << "the press fade was stopped by the release";
  Steps(20);
  ExpectColor(label->color(), kLabel);
}

}  // namespace
