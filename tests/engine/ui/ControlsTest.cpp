/*
 * Drives Button, Toggle, Slider and Image through setters and injected pointer input, then reads
 * back the values, notices and geometry they produce. The tint a control applies is kept apart
 * from the colour set on its graphic, and change notices fire only when the stored value really
 * differs. Pointer input is aimed at rects placed in canvas coordinates, so the expected numbers
 * follow from those rects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

class ControlsTest : public UIFixture {
 protected:
  // Presses and taps reach a control through the event system, so it has to exist along with the
  // canvas before a test body runs.
  ControlsTest() {
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  Ref<Canvas> canvas;
};

TEST_F(ControlsTest, TheTintLayerNeverOverwritesTheColour) {
  auto img = MakeRect("Button", canvas->transform(), 0, 0, 200, 100);
  auto button = img->gameObject()->AddComponent<Button>();
  ASSERT_EQ(button->targetGraphic(), Ref<Graphic>(img));
  ColorBlock defaults;
  EXPECT_FLOAT_EQ(defaults.pressedColor.r, 0.78f);
  EXPECT_FLOAT_EQ(defaults.disabledColor.a, 0.5f);
  EXPECT_FLOAT_EQ(defaults.fadeDuration, 0.1f);

  img->set_color(Color(1, 0, 0, 1));
  Time::set_timeScale(0);  // the fade runs on real time
  Press({50, 50});
  Steps(7);
  EXPECT_FLOAT_EQ(img->tintColor().r, 0.78f);
  EXPECT_TRUE(img->color().Equals(Color(1, 0, 0, 1)));
  // The drawn colour is the product of colour and tint: red 1 * 0.78, green 0 * 0.78.
  EXPECT_FLOAT_EQ(img->drawColor().r, 0.78f);
  EXPECT_FLOAT_EQ(img->drawColor().g, 0);

  // Halfway through the fade back.
  Input::InjectPointer(PointerAction::Up, {500, 500});
  // Four steps of 0.0125 s are half of the 0.1 s fade, so the tint is midway between 0.78 and
  // 0.96, at 0.87. The new colour set next must not disturb the rest of the fade.
  Steps(4, 0.0125);
  EXPECT_NEAR(img->tintColor().r, 0.78f + (0.96f - 0.78f) * 0.5f, 1e-4) << "selected after the press";
  img->set_color(Color(0, 1, 0, 1));
  Steps(10);
  EXPECT_FLOAT_EQ(img->tintColor().r, 0.96f);
  EXPECT_TRUE(img->color().Equals(Color(0, 1, 0, 1)));
  Time::set_timeScale(1);
}

TEST_F(ControlsTest, ToggleNotifiesOnlyOnAChange) {
  auto img = MakeRect("Toggle", canvas->transform(), 0, 0, 100, 100);
  auto check = MakeRect("Check", img->transform(), 0, 0, 100, 100);
  auto toggle = img->gameObject()->AddComponent<Toggle>();
  toggle->set_graphic(check);
  // Without a transition the check appears or hides at once, so its tint can be read with no step
  // in between.
  toggle->set_toggleTransition(Toggle::ToggleTransition::None);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  EXPECT_TRUE(toggle->isOn());
  // The toggle is already on, so this adds no notice; the silent change that follows adds none
  // either. The two taps then give true and false.
  toggle->set_isOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(check->tintColor().a, 0) << "the check hides without a notice";
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  toggle->set_interactable(false);
  Tap({50, 50});
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
  auto area = MakeRect("Slider", canvas->transform(), 100, 100, 400, 40);
  auto slider = area->gameObject()->AddComponent<Slider>();
  auto fillArea = MakeRect<RectTransform>("FillArea", area->transform(), 0, 0, 400, 40);
  auto fill = MakeRect("Fill", fillArea, 0, 0, 0, 0)->rectTransform();
  slider->set_fillRect(fill);
  slider->set_maxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // Traced with a range of 0 to 10: 25 is stored as 10, the second 25 changes nothing, -3 becomes
  // 0, 2.5 rounds to 2, and NaN falls back to 0. That makes four notices from five calls.
  slider->set_value(25);
  slider->set_value(25);
  slider->set_value(-3);
  slider->set_wholeNumbers(true);
  slider->set_value(2.5f);  // halves to even
  slider->set_value(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(seen, (std::vector<float>{10, 0, 2, 0}));
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0);

  slider->set_wholeNumbers(false);
  // The slider starts at x 100 and is 400 wide, so (400 - 100) / 400 = 0.75, which is 7.5 of 10
  // and also the right anchor of the fill.
  Press({400, 120});  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
  // The pointer is now far outside the slider, but the drag still belongs to it and the value is
  // held at the maximum.
  MoveTo({1000, 120});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  Release({1000, 120});
}

TEST_F(ControlsTest, ImageFillIsClampedAndCutsTheQuad) {
  auto img = MakeRect("Gauge", canvas->transform(), 0, 0, 200, 20);
  img->set_fillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1);
  img->set_fillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0);
  // NaN compares false with both bounds, so an ordinary clamp could let it through.
  img->set_fillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(img->fillAmount(), 0);

  img->set_type(Image::Type::Filled);
  img->set_fillMethod(Image::FillMethod::Horizontal);
  img->set_fillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
  img->set_fillAmount(0.25f);
  VertexHelper vh;
  img->PopulateMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 4);
  // A quarter of 200 kept at the right end spans x 150 to 200, and the texture is cut alike,
  // starting at u 0.75.
  EXPECT_FLOAT_EQ(vh.vertices()[0].position.x, 150);
  EXPECT_FLOAT_EQ(vh.vertices()[2].position.x, 200);
  EXPECT_FLOAT_EQ(vh.vertices()[0].uv0.x, 0.75f);
  img->set_fillAmount(0);
  // The same helper is filled again, so a count of 0 also shows that the earlier quad was dropped.
  // With no vertices left, the triangle below refers to indices that do not exist.
  img->PopulateMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 0);

  EXPECT_THROW(vh.AddTriangle(0, 1, 2), ArgumentOutOfRangeException);
}

}  // namespace
