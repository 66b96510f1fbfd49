/*
 * Checks how DeviceOrientationChecker derives an orientation from the sensor and the screen shape,
 * adapts canvas scalers and cameras to narrow screens, fires its events and makes calls on the
 * Android activity. The fixture sets the screen, the sensor and a fake Java bridge, then steps
 * frames; the tests read back the components, the recorded event strings and the recorded bridge
 * calls. Inputs must be set before the step that should see them, since the checker's first step
 * already evaluates them and fires events.
 */
#include "pimzu/Utilities/DeviceOrientationChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/screen/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/FakeJavaBridge.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using O = engine::DeviceOrientation;

namespace {

class DeviceOrientationCheckerTest : public testing_support::HeadlessWorld {
 protected:
  // Screen and sensor values are static, so they are reset both before and after each test to keep
  // one test's size out of the next.
  DeviceOrientationCheckerTest() {
    Screen::ResetToDefaults();
    Input::set_deviceOrientation(O::Unknown);
    world().MakeCurrent();
  }
  ~DeviceOrientationCheckerTest() override {
    Screen::ResetToDefaults();
    Input::set_deviceOrientation(O::Unknown);
  }

  // The screen and the activity report the same size unless a test says otherwise.
  void Size(int w, int h) {
    Screen::set_size(w, h);
    Activity(w, h);
  }
  // Replaces only what the activity reports, which lets a test make it disagree with the screen.
  // The keys are the names of the Java methods whose results are faked.
  void Activity(int w, int h) {
    fake_->activityFloats["getWidthPixels"] = static_cast<float>(w);
    fake_->activityFloats["getHeightPixels"] = static_cast<float>(h);
  }
  // A checker over two scalers (match 0.5) and a full-screen camera; started.
  Ref<DeviceOrientationChecker> Checker(int scalers = 2) {
    // The arrays and listeners are filled before the Step below, because the events of that first
    // frame would otherwise be missed.
    auto checker = NewComponent<DeviceOrientationChecker>("Checker");
    for (int i = 0; i < scalers; ++i) {
      auto s = NewComponent<CanvasScaler>("Canvas");
      s->set_matchWidthOrHeight(0.5f);
      checker->canvasScalerArray.push_back(s);
    }
    camera_ = NewComponent<Camera>("Camera");
    checker->cameraArray.push_back(camera_);
    // Every event is stored as text with the orientation's number, so comparing the whole list
    // also checks that the general event comes before the specific one.
    checker->onChangeDeviceOrientation.AddListener([this](O o) { events_.push_back("all " + Name(o)); });
    checker->onChangeToDeviceOrientationPortrait.AddListener([this](O o) { events_.push_back("portrait " + Name(o)); });
    checker->onChangeToDeviceOrientationLandscape.AddListener(
        [this](O o) { events_.push_back("landscape " + Name(o)); });
    Step();
    return checker;
  }
  static std::string Name(O o) { return std::to_string(static_cast<int>(o)); }
  std::vector<std::string> Forced() const {
    std::vector<std::string> out;
    for (const auto& c : fake_->calls)
      if (c.find("forceOrientation") != std::string::npos) out.push_back(c);
    return out;
  }

  std::shared_ptr<testing_support::FakeJavaBridge> fake_ = std::make_shared<testing_support::FakeJavaBridge>();
  // Declared after fake_ because members are initialised in declaration order and this one takes
  // the finished bridge.
  ScopedJavaBridge scoped_{fake_};
  Ref<Camera> camera_;
  std::vector<std::string> events_;
};

TEST_F(DeviceOrientationCheckerTest, NarrowScreensGetTheMatchValuesAndLetterboxedCameras) {
  Size(1080, 1920);  // 16:9 is not narrow: nothing is touched, the events still fire
  auto checker = Checker();
  EXPECT_EQ(checker->canvasScalerArray[0]->matchWidthOrHeight(), 0.5f);
  EXPECT_EQ(camera_->rect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(events_, (std::vector<std::string>{"all 1", "portrait 1"}));
  Object::DestroyImmediate(checker->gameObject());

  // 2340 / 1080 is about 2.17, well above the 1.78 of 16:9, so this screen counts as narrow.
  Size(1080, 2340);
  checker = Checker();
  EXPECT_EQ(checker->canvasScalerArray[0]->matchWidthOrHeight(), 0.8214286f);  // -1: the built-in value
  EXPECT_EQ(checker->canvasScalerArray[1]->matchWidthOrHeight(), 0.0f);
  // The portrait bars differ: about 0.042 of the height is left free below the picture and 0.054
  // above it. In landscape, further down, both sides get the same 0.0788.
  EXPECT_EQ(camera_->rect(), Rect(0, 0.041871905f, 1, 0.9039409f));
  Object::DestroyImmediate(checker->gameObject());

  Size(2340, 1080);
  // Drops the events of the two portrait checkers above, leaving only those of the landscape one.
  events_.clear();
  checker = Checker();
  EXPECT_EQ(checker->DeviceOrientation(), O::LandscapeLeft);
  EXPECT_EQ(camera_->rect(), Rect(0.078817725f, 0, 0.84236455f, 1));
  EXPECT_EQ(events_, (std::vector<std::string>{"all 3", "landscape 3"}));
  // No longer narrow: the letterbox stays.
  Size(1920, 1080);
  // The orientation is still landscape, only the ratio changed, so this frame must not restore the
  // full-screen rectangle.
  Step();
  EXPECT_EQ(camera_->rect(), Rect(0.078817725f, 0, 0.84236455f, 1));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceOrientationCheckerTest, OrientationComesFromTheSensorAndTheScreenShape) {
  struct Case {
    O sensor;
    int w, h;
    O expected;
  };
  // The screen shape decides between portrait and landscape, and the sensor only picks the variant
  // within that shape. LandscapeRight survives at 1920x1080 but becomes Portrait at 1080x1920. A
  // value above the known ones, such as 7, is passed through whatever the shape.
  const Case cases[] = {
      {O::Portrait, 1080, 1920, O::Portrait},
      {O::Portrait, 2340, 1080, O::LandscapeLeft},
      {O::PortraitUpsideDown, 1080, 1920, O::PortraitUpsideDown},
      {O::PortraitUpsideDown, 1920, 1080, O::LandscapeLeft},
      {O::LandscapeLeft, 1080, 1920, O::Portrait},
      {O::LandscapeRight, 1920, 1080, O::LandscapeRight},
      {O::LandscapeRight, 1080, 1920, O::Portrait},
      {O::FaceDown, 1000, 1000, O::LandscapeLeft},  // square counts as landscape
      {static_cast<O>(7), 1080, 1920, static_cast<O>(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.sensor) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
    // Sensor, size and an empty event list have to be ready before Checker(), which runs the first
    // frame itself.
    Input::set_deviceOrientation(c.sensor);
    Size(c.w, c.h);
    events_.clear();
    auto checker = Checker(0);
    EXPECT_EQ(checker->DeviceOrientation(), c.expected);
    // Neither portrait nor landscape: only the general event.
    if (static_cast<int>(c.expected) > 6) {
      EXPECT_EQ(events_, (std::vector<std::string>{"all 7"}));
    }
    Object::DestroyImmediate(checker->gameObject());
  }
}

TEST_F(DeviceOrientationCheckerTest, AFlatPhoneKeepsItsOrientationUntilTheSizeChanges) {
  Size(1080, 1920);
  auto checker = Checker();
  events_.clear();
  // Lying flat says nothing about portrait or landscape, so the last orientation holds. When the
  // size changes, the shape alone decides: 2340x1080 gives LandscapeLeft.
  Input::set_deviceOrientation(O::FaceUp);
  Steps(3);
  EXPECT_EQ(checker->DeviceOrientation(), O::Portrait);
  EXPECT_TRUE(events_.empty()) << "no change, no events";
  Size(2340, 1080);
  Step();
  EXPECT_EQ(checker->DeviceOrientation(), O::LandscapeLeft);
  EXPECT_EQ(events_, (std::vector<std::string>{"all 3", "landscape 3"}));
}

TEST_F(DeviceOrientationCheckerTest, TheActivityIsForcedEveryFrameUntilItAgrees) {
  Size(1080, 1920);
  Activity(1920, 1080);
  Checker();  // its first frame: the start, then the first check
  Steps(2);
  // One call from the step inside Checker() and one from each of the two steps after it make
  // three.
  EXPECT_EQ(Forced(), std::vector<std::string>(3, "CallVoid activity.forceOrientationLandscape()"));
  Activity(1080, 1920);
  Steps(3);
  // Once the sizes agree no further call is made, so the total stays at three.
  EXPECT_EQ(Forced().size(), 3u);
  // A frame that changes the orientation does only that.
  Screen::set_size(2340, 1080);
  Step();
  EXPECT_EQ(Forced().size(), 3u);
  Step();
  EXPECT_EQ(Forced().back(), "CallVoid activity.forceOrientationPortrait()");
  // Every Java reference taken during these calls has been released again.
  EXPECT_EQ(fake_->liveReferences(), 0);
}

TEST_F(DeviceOrientationCheckerTest, MissingMatchValuesUseTheBuiltInOneWithOneWarning) {
  Size(1080, 2340);
  // Built by hand instead of through Checker(), because autoMatchArray has to be replaced before
  // the first step.
  auto checker = NewComponent<DeviceOrientationChecker>("Checker");
  // One value serves three scalers: the first gets 0.3, the other two fall back to the built-in
  // value, and the warning is logged once rather than once per scaler.
  checker->autoMatchArray = {0.3f};
  for (int i = 0; i < 3; ++i) checker->canvasScalerArray.push_back(NewComponent<CanvasScaler>("Canvas"));
  Step();
  EXPECT_EQ(checker->canvasScalerArray[0]->matchWidthOrHeight(), 0.3f);
  EXPECT_EQ(checker->canvasScalerArray[1]->matchWidthOrHeight(), 0.8214286f);
  EXPECT_EQ(checker->canvasScalerArray[2]->matchWidthOrHeight(), 0.8214286f);
  EXPECT_EQ(log().Texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
