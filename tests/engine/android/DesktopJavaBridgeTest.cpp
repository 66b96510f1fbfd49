// The desktop stand-in of the Android side: the activity's size follows the window, forced
// orientations leave the window alone, and the share bridge logs its calls and answers "0".
#include "engine/android/DesktopJavaBridge.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/screen/Screen.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {

// Keeps each answer in arrival order, so a test can check both how many came and what they said.
class ShareAnswerReceiver : public MonoBehaviour {
 public:
  std::vector<std::string> answers;
  void OnShareManagerResult(std::string result) { answers.push_back(std::move(result)); }
};

class DesktopJavaBridgeTest : public testing_support::HeadlessWorld {
 protected:
  // Screen keeps static state, so it is reset before and after each test; a window size or forced
  // orientation would otherwise carry over into the next one.
  DesktopJavaBridgeTest() {
    Screen::ResetToDefaults();
    world().MakeCurrent();
  }
  ~DesktopJavaBridgeTest() override { Screen::ResetToDefaults(); }
  // Fetches the activity anew for each reading, so no handle from before a size change is reused.
  float Activity(DesktopJavaBridge& bridge, const char* method) {
    JavaRef activity = bridge.CurrentActivity();
    return bridge.CallFloat(*activity, method, {});
  }
  testing_support::TempDataDir data_;
};

}  // namespace

ENGINE_TYPE(ShareAnswerReceiver) {
  t.Base<MonoBehaviour>().Method("OnShareManagerResult", &ShareAnswerReceiver::OnShareManagerResult);
}

TEST_F(DesktopJavaBridgeTest, TheActivityReportsTheWindowAndForcedOrientationsNeverResizeIt) {
  DesktopJavaBridge bridge;
  // The first pair is read back as pixels and the second as points: 1080 / 540 gives two pixels
  // per point.
  Screen::SetWindowSize(1080, 2340, 540, 1170);
  Screen::SetResolution(864, 1872);  // the render size is not the device's
  Step();
  EXPECT_EQ(Activity(bridge, "getWidthPixels"), 1080.0f);
  EXPECT_EQ(Activity(bridge, "getHeightPixels"), 2340.0f);
  EXPECT_EQ(Activity(bridge, "getPointWidth"), 540.0f);
  EXPECT_EQ(Activity(bridge, "getPointHeight"), 1170.0f);

  JavaRef activity = bridge.CurrentActivity();
  // Repeating the request shows that each call is recorded, even when the orientation is already
  // landscape.
  for (int i = 0; i < 3; ++i) bridge.CallVoid(*activity, "forceOrientationLandscape", {});
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(bridge.orientationCalls().size(), 3u);
  EXPECT_EQ(Screen::windowWidth(), 1080);
  EXPECT_EQ(Screen::width(), 864);
  bridge.CallVoid(*activity, "forceOrientationPortrait", {});
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(bridge.orientation(), DesktopJavaBridge::Orientation::Portrait);

  // Tests may pin the size; FollowWindow goes back to the window.
  bridge.SetScreenSize(2436, 1125, 812, 375);
  // The window is still 1080 wide here, so 2436 can only come from the pinned size.
  EXPECT_EQ(Activity(bridge, "getWidthPixels"), 2436.0f);
  bridge.FollowWindow();
  EXPECT_EQ(Activity(bridge, "getWidthPixels"), 1080.0f);
}

TEST_F(DesktopJavaBridgeTest, ShareCallsAreLoggedInTheDataFolderAndAnsweredOnTheMainThread) {
  DesktopJavaBridge bridge;
  // The object's name matters: answers go to ShareManager until set_shareReceiver names another.
  auto receiver = NewComponent<ShareAnswerReceiver>("ShareManager");
  JavaRef worker = bridge.NewObject("com.example.Share", {});
  bridge.CallVoid(*worker, "postTwitterOrFacebook", {true, "hi \"there\"", "", "/data/ScreenShot.png"});
  bridge.CallVoid(*worker, "createChooser", {"msg", "/data/x.png"});
  bridge.CallVoid(*worker, "somethingElse", {1});  // recorded, not answered
  EXPECT_TRUE(receiver->answers.empty()) << "answers wait for the next input step";
  Step();
  // Three calls give two answers, because somethingElse adds none.
  EXPECT_EQ(receiver->answers, (std::vector<std::string>{"0", "0"}));

  // The whole file is compared: one JSON object per line in call order, with the bool unquoted and
  // inner quotes escaped. The constructor and somethingElse count in stubCalls but leave no line
  // here.
  EXPECT_EQ(data_.Read(DesktopJavaBridge::kShareLogFile),
            R"({"class":"com.example.Share","method":"postTwitterOrFacebook",)"
            R"("args":[true,"hi \"there\"","","/data/ScreenShot.png"]})"
            "\n"
            R"({"class":"com.example.Share","method":"createChooser","args":["msg","/data/x.png"]})"
            "\n");
  EXPECT_EQ(bridge.stubCalls().size(), 4u);  // the constructor and three calls

  // Another receiver by name.
  bridge.set_shareReceiver("Elsewhere");
  auto other = NewComponent<ShareAnswerReceiver>("Elsewhere");
  bridge.CallVoid(*worker, "createChooser", {"", ""});
  Step();
  EXPECT_EQ(other->answers.size(), 1u);
  // Still two answers here, so the latest one went to Elsewhere alone.
  EXPECT_EQ(receiver->answers.size(), 2u);
  EXPECT_TRUE(Errors().empty());
}
