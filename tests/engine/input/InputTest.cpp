/*
 * Feeds key and pointer events into the static Input queue, runs whole frames with Step(), and
 * checks what game code reads back. An injected event changes nothing until the input step of the
 * next frame, so the tests inject first, then step, then look. A Probe component records one
 * snapshot per FixedUpdate and Update and a copy of each GUI event, which lets a test compare
 * several frames afterwards. Input and Screen state is static and outlives a test, so whatever a
 * test changes has to be put back.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GUIEvent.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/screen/Screen.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// What the game code sees of a key and the primary pointer in each hook.
class Probe : public MonoBehaviour {
 public:
  // Read() fills this by position, so the member order must match its braces. Swapping two of the
  // bools would still compile and mix up the readings.
  struct Seen {
    bool key, keyDown, keyUp, mouse, mouseDown, mouseUp;
    int touches;
  };
  void FixedUpdate() override { fixed.push_back(Read()); }
  void Update() override { update.push_back(Read()); }
  void OnGUI() override {
    const GUIEvent& e = GUIEvent::current();
    // Stores a copy, so events delivered later cannot change the ones already recorded.
    gui.push_back(e);
  }
  Seen Read() const {
    return {Input::GetKey(KeyCode::Space),         Input::GetKeyDown(KeyCode::Space),
            Input::GetKeyUp(KeyCode::Space),       Input::GetMouseButton(0),
            Input::GetMouseButtonDown(0),          Input::GetMouseButtonUp(0),
            Input::touchCount()};
  }
  std::vector<Seen> fixed, update;
  std::vector<GUIEvent> gui;
};

class InputTest : public HeadlessWorld {
 protected:
  InputTest() {
    Screen::ResetToDefaults();
    // The height matters to the GUI test, which turns a y counted from the bottom into one counted
    // from the top.
    Screen::set_size(1080, 1920);
    Input::set_multiTouchEnabled(true);
    probe = NewComponent<Probe>("Probe");
  }
  // A test that turns multi-touch off can stop at a failed ASSERT before turning it on again, so
  // the flag is restored here for the next test.
  ~InputTest() override { Input::set_multiTouchEnabled(true); }
  Ref<Probe> probe;
};

TEST_F(InputTest, KeyEdgesLastOnlyTheirFrame) {
  Input::InjectKey(KeyCode::Space, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "queued until the next input step";
  Step(0.05);  // two fixed steps run before the input step
  Step(0.05);
  Input::InjectKey(KeyCode::Space, false);
  Step(0.05);
  Step(0.05);
  // One snapshot per frame: press, hold, release, idle. The ASSERT also guards the indexing below.
  ASSERT_EQ(probe->update.size(), 4u);
  auto& u = probe->update;
  EXPECT_TRUE(u[0].key && u[0].keyDown && !u[0].keyUp);
  EXPECT_TRUE(u[1].key && !u[1].keyDown);
  EXPECT_TRUE(!u[2].key && u[2].keyUp);
  EXPECT_TRUE(!u[3].key && !u[3].keyUp);
  // The next frame's fixed steps (before its input step) no longer see the edges.
  for (const auto& f : probe->fixed) {
    // The second frame's fixed steps run before its input step, so edges cleared only by the input
    // step would show up here a second time.
    EXPECT_FALSE(f.keyDown);
    EXPECT_FALSE(f.keyUp);
  }
}

TEST_F(InputTest, TouchActsAsMouseAndKeepsOrderWithinAFrame) {
  Input::InjectPointer(PointerAction::Down, {100, 200});
  Step();
  EXPECT_TRUE(probe->update.back().mouseDown);
  EXPECT_EQ(Input::mousePosition().x, 100);
  EXPECT_EQ(Input::mousePosition().y, 200);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::InjectPointer(PointerAction::Move, {130, 190});
  Step();
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The delta is the new position minus the last: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(t.deltaPosition.x, 30);
  EXPECT_EQ(t.deltaPosition.y, -10);
  // No event arrives in this frame; the finger stays listed but turns Stationary.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Input::InjectPointer(PointerAction::Up, {130, 190});
  Step();
  EXPECT_TRUE(probe->update.back().mouseUp);
  EXPECT_FALSE(probe->update.back().mouse);
  // A lifted finger is still listed for one frame so game code can see Ended; the following Step
  // removes it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);

  // A tap inside one frame: both edges, nothing held at the end.
  Input::InjectPointer(PointerAction::Down, {5, 5});
  Input::InjectPointer(PointerAction::Up, {5, 5});
  Step();
  auto s = probe->update.back();
  EXPECT_TRUE(s.mouseDown && s.mouseUp && !s.mouse);
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItLifts) {
  Input::set_multiTouchEnabled(false);
  Input::InjectPointer(PointerAction::Down, {10, 10}, 0);
  Input::InjectPointer(PointerAction::Down, {500, 500}, 1);
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Input::InjectPointer(PointerAction::Up, {10, 10}, 0);
  Input::InjectPointer(PointerAction::Move, {520, 520}, 1);  // still ignored: it went down while 0 was held
  Step();
  // The first Step reports finger 0 as Ended and the second drops it. A count of 0 then proves
  // finger 1 was not taken up in its place.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // The lift ends the ignoring of id 1, so the Down after it counts as a new touch even within the
  // same frame.
  Input::InjectPointer(PointerAction::Up, {520, 520}, 1);
  Input::InjectPointer(PointerAction::Down, {30, 30}, 1);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

  Input::set_multiTouchEnabled(true);
  Input::InjectPointer(PointerAction::Down, {40, 40}, 2);
  Step();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition().x, 30) << "the first finger stays the mouse";
}

TEST_F(InputTest, EachInputEventIsOneGUIEventBetweenLayoutAndRepaint) {
  // On a screen 1920 high, y = 1900 from the bottom is 1920 - 1900 = 20 from the top, the value
  // checked below.
  Input::InjectPointer(PointerAction::Down, {100, 1900});
  Input::InjectPointer(PointerAction::Move, {110, 1890});
  Input::InjectKey(KeyCode::Escape, true);
  Step();
  std::vector<GUIEventType> types;
  for (const auto& e : probe->gui) types.push_back(e.type);
  std::vector<GUIEventType> want{GUIEventType::Layout, GUIEventType::MouseDown, GUIEventType::MouseDrag,
                                 GUIEventType::KeyDown, GUIEventType::Repaint};
  EXPECT_EQ(types, want);
  // GUI coordinates start at the top-left.
  EXPECT_EQ(probe->gui[1].mousePosition.y, 20);
  EXPECT_EQ(probe->gui[3].keyCode, KeyCode::Escape);
  probe->gui.clear();
  Step();
  // Without input only the Layout and Repaint pair is left.
  EXPECT_EQ(probe->gui.size(), 2u);
}

TEST_F(InputTest, DeviceOrientationIsUnknownOnDesktopAndPassesValuesThrough) {
  EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::Unknown);
  Input::set_deviceOrientation(DeviceOrientation::FaceUp);
  EXPECT_EQ(static_cast<int>(Input::deviceOrientation()), 5);
  // The setter neither clamps nor rejects a number: 9 comes back as 9.
  Input::set_deviceOrientation(static_cast<DeviceOrientation>(9));
  EXPECT_EQ(static_cast<int>(Input::deviceOrientation()), 9);
  // The fixture does not reset the orientation, so the test does.
  Input::set_deviceOrientation(DeviceOrientation::Unknown);
}

TEST_F(InputTest, MouseKeysReadTheMouseButtons) {
  InputEvent e;
  e.type = InputEventType::PointerDown;
  // Pointers from InjectPointer show up as touches, so a mouse event has to be built by hand.
  e.source = PointerSource::Mouse;
  e.button = 1;
  e.position = {3, 4};
  Input::Enqueue(e);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse is no touch";
  // A button or key code out of range reads as not pressed instead of throwing.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-3)));
}

}  // namespace
