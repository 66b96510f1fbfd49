/*
 * Checks how window events become engine input, from the mapping of drawable pixels to screen
 * positions up to clicks, joystick axes, keys and OnGUI events in a running world. The translation
 * tests call WindowInput directly and compare the input events it appends. The last test builds a
 * scene from JSON, delivers platform events and runs a frame before it reads the results.
 * WindowInput remembers held buttons, fingers and keys between calls and outside the fixture, so
 * each test starts and ends with a reset.
 */
#include "engine/platform/WindowInput.h"

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/GUIEvent.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UIFixture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// Positions are in drawable pixels. Mouse events can leave the finger at 0, and finger events
// leave the button at 0.
PlatformEvent Pointer(PlatformEventType type, float x, float y, long long finger = 0, int button = 0) {
  PlatformEvent e;
  e.type = type;
  e.position = Vector2(x, y);
  e.finger = finger;
  e.button = button;
  return e;
}

PlatformEvent Key(PlatformEventType type, KeyCode key) {
  PlatformEvent e;
  e.type = type;
  e.key = static_cast<int>(key);
  return e;
}

// Logs what OnGUI receives apart from the Layout and Repaint passes, which come without any input,
// so the size of the log can be compared with the number of events delivered. Events are stored as
// copies because the test reads them after the frame is over.
class GUIEventLog : public MonoBehaviour {
 public:
  std::vector<GUIEvent> events;
  void OnGUI() override {
    const GUIEvent& e = GUIEvent::current();
    if (e.type != GUIEventType::Layout && e.type != GUIEventType::Repaint) events.push_back(e);
  }
};

class ClickCount : public MonoBehaviour {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

}  // namespace

// The scene's JSON finds both by name: the component as "ClickCount" and the button's listener as
// "ClickCount.Count".
ENGINE_TYPE(ClickCount) { t.Base<MonoBehaviour>().Method("Count", &ClickCount::Count); }

namespace {

class WindowInputTest : public UIFixture {
 protected:
  WindowInputTest() {
    WindowInput::Reset();
    world().MakeCurrent();
  }
  ~WindowInputTest() override { WindowInput::Reset(); }
  // With the default sizes a 540 x 960 drawable shows a 1080 x 1920 screen, so both coordinates
  // double. Only the events of this one call are returned, while what is held carries over to the
  // next call.
  std::vector<InputEvent> Translate(const PlatformEvent& e, int dw = 540, int dh = 960, int sw = 1080,
                                    int sh = 1920) {
    std::vector<InputEvent> out;
    WindowInput::Translate(e, dw, dh, sw, sh, out);
    return out;
  }
};

TEST_F(WindowInputTest, DrawablePixelsMapToTheScaledPictureInsideTheBars) {
  struct Case {
    int dw, dh, sw, sh;
    Vector2 drawable, screen;
  };
  const Case cases[] = {
      {540, 960, 1080, 1920, {270, 480}, {540, 960}},  // half-size window, same aspect
      {540, 960, 540, 960, {10, 20}, {10, 20}},        // one to one
      {1000, 960, 540, 960, {230, 0}, {0, 0}},         // bars left and right: the picture starts at 230
      {1000, 960, 540, 960, {100, 10}, {-130, 10}},    // on the bar: off the screen
      {540, 960, 270, 480, {540, 960}, {270, 480}},    // a lower SetResolution scales up
  };
  for (const Case& c : cases) {
    // One scale serves both axes and the space left over is split into equal bars: (1000 - 540) /
    // 2 = 230, so x = 100 maps to 100 - 230 = -130. Points on a bar are not clamped, and y is not
    // flipped.
    const Vector2 p = WindowInput::ToScreen(c.drawable, c.dw, c.dh, c.sw, c.sh);
    EXPECT_FLOAT_EQ(p.x, c.screen.x) << c.dw << "x" << c.dh;
    EXPECT_FLOAT_EQ(p.y, c.screen.y) << c.dw << "x" << c.dh;
  }
}

TEST_F(WindowInputTest, MouseFingersAndKeysBecomeInputEvents) {
  auto down = Translate(Pointer(PlatformEventType::MouseDown, 100, 200, 0, 0));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, InputEventType::PointerDown);
  EXPECT_EQ(down[0].source, PointerSource::Mouse);
  // 100 x 1080 / 540 = 200.
  EXPECT_FLOAT_EQ(down[0].position.x, 200);
  EXPECT_TRUE(Translate(Pointer(PlatformEventType::MouseDown, 100, 200)).empty()) << "already down";
  EXPECT_EQ(Translate(Pointer(PlatformEventType::MouseUp, 100, 200)).size(), 1u);
  EXPECT_TRUE(Translate(Pointer(PlatformEventType::MouseUp, 100, 200)).empty()) << "a release without a press";

  // Fingers get the lowest free ids, whatever the platform numbers them.
  auto a = Translate(Pointer(PlatformEventType::FingerDown, 10, 10, 7001));
  auto b = Translate(Pointer(PlatformEventType::FingerDown, 20, 20, 9002));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].source, PointerSource::Touch);
  EXPECT_EQ(a[0].pointerId, 0);
  EXPECT_EQ(b[0].pointerId, 1);
  // Lifting finger 7001 frees id 0 while 9002 keeps id 1, so the next finger to land gets 0 and
  // not 2.
  EXPECT_EQ(Translate(Pointer(PlatformEventType::FingerUp, 10, 10, 7001))[0].pointerId, 0);
  EXPECT_EQ(Translate(Pointer(PlatformEventType::FingerDown, 30, 30, 5))[0].pointerId, 0);
  EXPECT_TRUE(Translate(Pointer(PlatformEventType::FingerMove, 30, 30, 404)).empty()) << "never landed";

  // Escape is left down on purpose, for the release at the end of the test.
  auto esc = Translate(Key(PlatformEventType::KeyDown, KeyCode::Escape));
  ASSERT_EQ(esc.size(), 1u);
  EXPECT_EQ(esc[0].key, KeyCode::Escape);
  EXPECT_TRUE(Translate(Key(PlatformEventType::KeyUp, KeyCode::A)).empty()) << "never pressed";

  // A focus loss lets go of everything still held: finger 1, finger 0 (the new one), Escape.
  std::vector<InputEvent> released;
  // No window size is passed here, so positions must come from what was remembered. Finger 9002
  // landed at (20, 20), which is (40, 40) on the screen; finger 5 would give 60, so the 40 below
  // also proves the order.
  WindowInput::ReleaseAll(released);
  ASSERT_EQ(released.size(), 3u);
  EXPECT_EQ(released[0].type, InputEventType::PointerUp);
  EXPECT_FLOAT_EQ(released[0].position.x, 40) << "where that finger was";
  EXPECT_EQ(released[2].type, InputEventType::KeyUp);
  released.clear();
  // The first call cleared the held state, so a second focus loss adds nothing.
  WindowInput::ReleaseAll(released);
  EXPECT_TRUE(released.empty());
}

// The window's events drive the UI, the joystick, the keys and the GUI events of a world.
constexpr const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Counter", "components": [{"type": "ClickCount"}]},
  {"name": "Canvas",
   "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "children": [
     {"name": "Joystick",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
                     {"type": "Joystick", "background": "Canvas/Joystick/Base", "handle": "Canvas/Joystick/Base/Handle",
                      "baseRadius": 100, "handleRadius": 40}],
      "children": [{"name": "Base", "components": [{"type": "Image"}],
                    "children": [{"name": "Handle", "components": [{"type": "Image"}]}]}]},
     {"name": "Button",
      "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [200, 200]},
                     {"type": "Image"},
                     {"type": "Button", "onClick": {"listeners": [{"target": "Counter", "method": "ClickCount.Count"}]}}]}
   ]}
]})";

TEST_F(WindowInputTest, WindowEventsReachTheButtonsTheJoystickAndOnGUI) {
  ContentLoader::Build(world(), Json::parse(kScene), "Main.json", Residence::Scene);
  auto stick = GameObject::Find("Canvas/Joystick")->GetComponent<Joystick>();
  auto counter = GameObject::Find("Counter")->GetComponent<ClickCount>();
  auto gui = NewComponent<GUIEventLog>("GUI");
  Step();
  // The window shows the 1080 x 1920 screen at half size.
  auto deliver = [&](const PlatformEvent& e) { WindowInput::Deliver(world(), e, 540, 960); };

  // A click on the button in the top-left corner (drawable (50, 910) is screen (100, 1820)).
  deliver(Pointer(PlatformEventType::MouseDown, 50, 910));
  // Press and release both arrive before the same frame, and they must still count as one click
  // and show up as two separate GUI events.
  deliver(Pointer(PlatformEventType::MouseUp, 50, 910));
  Step();
  EXPECT_EQ(counter->clicks, 1);
  ASSERT_EQ(gui->events.size(), 2u) << "one GUI event per input event";
  EXPECT_EQ(gui->events[0].type, GUIEventType::MouseDown);
  // Screen y is 910 x 2 = 1820 from the bottom, so from the top it is 1920 - 1820 = 100.
  EXPECT_FLOAT_EQ(gui->events[0].mousePosition.y, 100) << "GUI positions from the top";

  // A finger drags the joystick; the mouse position follows the first finger.
  deliver(Pointer(PlatformEventType::FingerDown, 270, 200, 77));
  // The finger lands at screen (540, 400), inside the joystick's area, which covers the lower half
  // of the canvas.
  Step();
  EXPECT_TRUE(stick->pressed);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 540);
  deliver(Pointer(PlatformEventType::FingerMove, 295, 200, 77));
  Step();
  // 25 drawable pixels to the right are 50 on the screen, half of the base radius of 100.
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5);
  deliver(Pointer(PlatformEventType::FingerUp, 295, 200, 77));
  Step();
  EXPECT_FALSE(stick->pressed);

  // Arrow keys and WASD set the same axes; Escape reads as the back key.
  deliver(Key(PlatformEventType::KeyDown, KeyCode::UpArrow));
  // One key comes from each set, the arrow for the vertical axis and D for the horizontal one, so
  // both sets are covered in a single frame.
  deliver(Key(PlatformEventType::KeyDown, KeyCode::D));
  deliver(Key(PlatformEventType::KeyDown, KeyCode::Escape));
  Step();
  EXPECT_GT(stick->Vertical(), 0);
  EXPECT_GT(stick->Horizontal(), 0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Focus lost with keys held: they are released, the stick comes back to rest.
  WindowInput::ReleaseAll(world());
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
  // Compared exactly: at rest the axis is zero, not merely close to it.
  EXPECT_EQ(stick->Vertical(), 0);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
