/*
 * Builds a small scene from JSON and drives its on-screen joystick with injected pointer and key
 * events, then checks the axes, the pressed flag and whether the base is visible. Each test calls
 * Load before it sends input; Load builds the scene, stores references to the parts the tests
 * inspect and runs one frame. The press, move and release helpers inject an event and step the
 * world, so the checks after them read a completed frame. A click counter wired up in the JSON
 * shows whether the panel took a tap in place of the stick.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// A click target that the JSON can name. Its count tells a tap delivered to the mask from one that
// was merely kept off the stick.
class ClickCounter : public MonoBehaviour {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

}  // namespace

// Makes the type and its method known by name, which the JSON needs to create the component and to
// bind onClick to "ClickCounter.Count".
ENGINE_TYPE(ClickCounter) { t.Base<MonoBehaviour>().Method("Count", &ClickCounter::Count); }

namespace {

// The main screen's layout: the joystick over the bottom 65 % and a panel drawn after it.
constexpr const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Counter", "components": [{"type": "ClickCounter"}]},
  {"name": "Canvas",
   "components": [{"type": "Canvas"},
                  {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                   "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0},
                  {"type": "GraphicRaycaster"}],
   "children": [
     {"name": "Joystick",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.65], "sizeDelta": [0, 0]},
                     {"type": "Joystick", "background": "Canvas/Joystick/Base", "handle": "Canvas/Joystick/Base/Handle",
                      "baseRadius": 130, "handleRadius": 55, "deadZone": 0.05}],
      "children": [{"name": "Base", "components": [{"type": "Image"}],
                    "children": [{"name": "Handle", "components": [{"type": "Image"}]}]}]},
     {"name": "UpgradePanel", "active": false,
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "CanvasGroup"}],
      "children": [{"name": "button_mask",
                    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [0, 0]},
                                   {"type": "Image", "color": [0, 0, 0, 0.5]},
                                   {"type": "Button", "onClick": {"listeners": [{"target": "Counter",
                                                                                  "method": "ClickCounter.Count"}]}}]}]}
   ]}
]})";

class JoystickTest : public UIFixture {
 protected:
  // Returns void because ASSERT_TRUE compiles only in a void function. The panel starts inactive
  // and is looked up from its active parent, the canvas.
  void Load() {
    auto roots = ContentLoader::Build(world(), Json::parse(kScene), "Main.json", Residence::Scene);
    stick = GameObject::Find("Canvas/Joystick")->GetComponent<Joystick>();
    base = GameObject::Find("Canvas/Joystick")->transform()->Find("Base");
    panel = GameObject::Find("Canvas")->transform()->Find("UpgradePanel")->gameObject();
    counter = GameObject::Find("Counter")->GetComponent<ClickCounter>();
    ASSERT_TRUE(stick);
    Step();
  }
  Ref<Joystick> stick;
  Ref<Transform> base;
  Ref<GameObject> panel;
  Ref<ClickCounter> counter;
};

TEST_F(JoystickTest, ThePointerMovesTheStickFromWhereItWentDown) {
  Load();
  EXPECT_FALSE(base->gameObject()->activeSelf()) << "the base shows only while held";
  // The base moves to the press point, so both axes start at zero wherever the finger lands and
  // later moves are measured from (540, 500).
  Press({540, 500});
  EXPECT_TRUE(stick->pressed);
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 0);
  EXPECT_TRUE(base->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(base->position().x, 540);
  EXPECT_FLOAT_EQ(base->position().y, 500);

  struct Case {
    Vector2 at;
    float h, v;
  };
  const Case cases[] = {
      {{605, 500}, 0.5f, 0},          // half the base radius to the right
      {{540, 370}, 0, -1},            // a full radius down
      {{840, 900}, 0.6f, 0.8f},       // beyond the base: clamped to length 1
      {{545, 502}, 0, 0},             // inside the dead zone (0.041)
      {{547, 500}, 7.0f / 130, 0},    // just past it
  };
  // At (840, 900) the offset is (300, 400), of length 500, so it is cut to the direction (0.6,
  // 0.8). Past the dead zone the value is not rescaled to start at zero: 7 pixels give 7 / 130,
  // about 0.054.
  for (const Case& c : cases) {
    MoveTo(c.at);
    EXPECT_NEAR(stick->Horizontal(), c.h, 1e-5) << c.at.x << ", " << c.at.y;
    EXPECT_NEAR(stick->Vertical(), c.v, 1e-5) << c.at.x << ", " << c.at.y;
  }
  Release({547, 500});
  EXPECT_FALSE(stick->pressed);
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_FALSE(base->gameObject()->activeSelf());
}

TEST_F(JoystickTest, RadiusIsInReferencePixelsOnAnyScreen) {
  Screen::SetWindowSize(540, 960);
  Load();
  // The scaler matches the width, so 540 pixels stand for 1080 reference pixels. A move of 32.5
  // pixels is then 65 reference pixels, half of baseRadius.
  Press({270, 250});
  MoveTo({302.5f, 250});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5);
}

TEST_F(JoystickTest, OnlyTheAreaTakesThePointerAndAnOpenPanelBlocksIt) {
  Load();
  // The joystick's area ends at 0.65 * 1920 = 1248, so y = 1500 misses it.
  Press({540, 1500});
  EXPECT_FALSE(stick->pressed) << "above the bottom 65 %";
  Release({540, 1500});

  panel->SetActive(true);
  Tap({540, 500});
  EXPECT_FALSE(stick->pressed);
  EXPECT_EQ(counter->clicks, 1) << "the mask took the tap (wired in content)";
  // While a purchase runs the panel ignores taps but still covers the stick.
  panel->GetComponent<CanvasGroup>()->set_interactable(false);
  Press({540, 500});
  EXPECT_FALSE(stick->pressed);
  Release({540, 500});
  EXPECT_EQ(counter->clicks, 1);
  panel->SetActive(false);
  Press({540, 500});
  EXPECT_TRUE(stick->pressed);
}

TEST_F(JoystickTest, HideHidesTheBaseOnlyAndTheNextPressShowsIt) {
  Load();
  Press({540, 500});
  MoveTo({670, 500});
  // Hiding changes only what is drawn: the hold and the axis value from the 130 pixel move both
  // survive it.
  stick->Hide();
  EXPECT_FALSE(base->gameObject()->activeSelf());
  EXPECT_TRUE(stick->pressed);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
  Release({670, 500});
  Press({300, 300});
  EXPECT_TRUE(base->gameObject()->activeSelf());
}

TEST_F(JoystickTest, ArrowsAndWasdSetTheSameAxes) {
  Load();
  Input::InjectKey(KeyCode::D, true);
  Step();
  EXPECT_TRUE(stick->pressed);
  EXPECT_EQ(stick->Horizontal(), 1);
  // Right and up together would be (1, 1), longer than a full deflection, so the pair is scaled to
  // length 1: 1 / sqrt(2) on each axis.
  Input::InjectKey(KeyCode::UpArrow, true);
  Step();
  EXPECT_NEAR(stick->Horizontal(), 0.70710677f, 1e-6);
  EXPECT_NEAR(stick->Vertical(), 0.70710677f, 1e-6);
  Input::InjectKey(KeyCode::A, true);  // left and right cancel
  Step();
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 1);

  // A finger on the stick wins over the keys.
  Press({540, 500});
  MoveTo({540, 435});
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5);
  Release({540, 435});
  EXPECT_EQ(stick->Vertical(), 1) << "the keys still held take over again";

  // An injected key stays down across frames until its up event, so each one is let go here before
  // the stick can read as idle.
  for (KeyCode k : {KeyCode::D, KeyCode::UpArrow, KeyCode::A}) Input::InjectKey(k, false);
  Step();
  EXPECT_FALSE(stick->pressed);
  EXPECT_EQ(stick->Vertical(), 0);
}

}  // namespace
