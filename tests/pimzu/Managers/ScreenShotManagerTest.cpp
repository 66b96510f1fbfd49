// Screenshots into the data folder and shares through the share bridge: headless (the null
// device writes black pictures) and, where a GPU is there, offscreen.
#include "pimzu/Managers/ScreenShotManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "pimzu/Managers/ShareManager.h"
#include "tests/support/FakeJavaBridge.h"
#include "tests/support/GpuContext.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDataDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The range constructor copies by length, so the zero bytes inside a PNG survive; a C string
// constructor would stop at the first one.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Encodes a picture of one colour, so a test can check a pixel after decoding without caring where
// exactly it lies.
std::vector<std::uint8_t> Png(int w, int h, Color32 c) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, c);
  return t.EncodeToPNG();
}

// Fixture for captures on a 54 x 96 screen, with the manager, a 4 x 4 fallback picture and a data
// folder of its own. Tests tell "no usable screenshot" by comparing the returned texture with the
// fallback by identity, so content and size play no part in that check.
class ScreenShotTest : public testing_support::HeadlessWorld {
 protected:
  // The screen size is static state, hence the reset before it is set. The manager is created in
  // the body, after the member data_ has been built, so the temporary data folder is already there
  // for it.
  ScreenShotTest() {
    Screen::ResetToDefaults();
    Screen::set_size(54, 96);
    world().MakeCurrent();
    shots_ = NewComponent<ScreenShotManager>("ScreenShotManager");
    fallback_ = NewAsset<Texture2D>(4, 4);
    shots_->defaultScreenShotTexture = fallback_;
  }
  // Puts the static screen back, or the next test in the process would start with 54 x 96.
  ~ScreenShotTest() override { Screen::ResetToDefaults(); }

  // Runs a capture and names what happened, with frame numbers.
  std::vector<std::string> Capture(int frames = 4) {
    // Filled by the hooks while Steps runs. The list is returned as soon as the steps are done, so
    // frames has to reach the last hook a test expects.
    std::vector<std::string> seen;
    // One entry reads like "after@2 file": the hook, the frame it ran in, and " file" if the
    // picture was on disk at that moment. A missing suffix is thus a result too: "before@1" says
    // the old picture had been deleted by then.
    auto note = [this, &seen](const char* what) {
      seen.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()) +
                     (File::Exists(shots_->ImagePath()) ? " file" : ""));
    };
    shots_->CaptureScreenShot([&] { note("before"); }, [&] { note("after"); }, [&] { note("callback"); });
    Steps(frames);
    return seen;
  }
  // Builds a path inside the data folder and shares nothing itself; the file need not exist.
  std::string Share(const std::string& path) { return data_.path() + "/" + path; }

  testing_support::TempDataDir data_;
  Ref<ScreenShotManager> shots_;
  Ref<Texture2D> fallback_;
};

}  // namespace

TEST_F(ScreenShotTest, CaptureDeletesTheOldPictureAndRunsTheHooksAroundTheCapture) {
  EXPECT_EQ(shots_->ImagePath(), data_.path() + "/ScreenShot.png");
  data_.Write("ScreenShot.png", "an old picture");
  EXPECT_TRUE(shots_->ExistsScreenShot());
  // Before: the old file is gone. The capture is written at the end of that frame.
  EXPECT_EQ(Capture(), (std::vector<std::string>{"before@1", "after@2 file", "callback@2 file"}));
  Ref<Texture2D> shot = shots_->GetTexture();
  // Fatal on purpose: with the fallback in hand, the size checks below would report 4 x 4 and hide
  // the real cause.
  ASSERT_NE(shot.get(), fallback_.get());
  EXPECT_EQ(shot->width(), 54);
  EXPECT_EQ(shot->height(), 96);
  Ref<Sprite> sprite = shots_->GetSprite();
  // The sprite spans the whole picture, with its corner at 0, 0.
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 54, 96));
  EXPECT_TRUE(Errors().empty());
}

// A failed write has to end in an error, not an endless wait. At 60 frames a second five seconds
// are 300 frames: the first check comes after 296, the second after 306, so the timeout must fall
// between them.
TEST_F(ScreenShotTest, AScreenshotThatNeverAppearsEndsTheWaitAfterFiveSecondsWithoutTheCallback) {
  // Set up before the capture and matched by file name; it stays in force until the test ends, so
  // the picture cannot turn up late.
  ScopedFileFault fault({FileFault::Op::Write, 28, 0, "ScreenShot.png"});  // ENOSPC
  auto seen = Capture(60 * 5 - 4);
  // "after" runs although no picture was written, and carries no " file". A game that hides its UI
  // in "before" gets it back even when the capture fails; the callback is what depends on the
  // file.
  EXPECT_EQ(seen, (std::vector<std::string>{"before@1", "after@2"}));
  EXPECT_EQ(Errors().size(), 1u) << "the failed write";
  Steps(10);
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[1], "ScreenShotManager: no screenshot at " + shots_->ImagePath() + " after 5 s");
  // Two more seconds would show a wait that goes on and reports again.
  Steps(120);
  EXPECT_EQ(Errors().size(), 2u) << "the wait is over";
}

TEST_F(ScreenShotTest, FileNamesOtherThanABarePngNameAreRefusedBeforeAnythingIsDeleted) {
  data_.Write("ScreenShot.png", "kept");
  // The folder must exist for "sub/../ScreenShot.png" to resolve to the real picture. That case
  // then shows that the name itself is judged, not the place it leads to.
  fs::create_directory(data_.path() + "/sub");
  // The length 15 keeps the zero byte in the name: 6 characters, the zero, then 8 more. Without it
  // the string would end at "Screen". The list also covers a wrong extension, the dot names, the
  // empty name and a space.
  const std::string names[] = {"sub/../ScreenShot.png", "../ScreenShot.png", "/tmp/ScreenShot.png",
                               std::string("Screen\0Shot.png", 15), "ScreenShot.jpg", "..", ".", "", "Screen Shot.png"};
  for (const std::string& bad : names) {
    SCOPED_TRACE(bad);
    log().Clear();
    shots_->shareImageFileName = bad;
    // Not even the "before" hook runs, so a refused capture leaves the game's UI untouched.
    EXPECT_TRUE(Capture(3).empty());
    EXPECT_EQ(shots_->GetTexture().get(), fallback_.get());
    // False although ScreenShot.png lies in the folder: the question is about the refused name.
    // This call logs nothing, which is why the count below stays at two.
    EXPECT_FALSE(shots_->ExistsScreenShot());
    EXPECT_EQ(Errors().size(), 2u);  // the capture and the read
    EXPECT_EQ(data_.Read("ScreenShot.png"), "kept");
  }
  // The picture and "sub": no refused name left a new file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(data_.path()), fs::directory_iterator()), 2);
}

TEST_F(ScreenShotTest, UnreadableScreenshotsGiveTheDefaultTexture) {
  const std::vector<std::uint8_t> png = Png(3, 2, Color32(10, 200, 30, 255));
  // Half of the bytes still begin with a valid PNG signature, so a look at the header alone would
  // accept them.
  std::string truncated = Bytes(png).substr(0, png.size() / 2);
  // The engine's failed-load picture itself counts as no picture.
  Texture2D placeholder(1, 1);
  placeholder.LoadImage(std::vector<std::uint8_t>{1, 2, 3});
  // nullopt stands for no file at all, the empty string at the end for a file of zero bytes.
  const std::optional<std::string> cases[] = {std::nullopt, std::string("garbage, no PNG"), truncated,
                                              Bytes(placeholder.EncodeToPNG()), std::string()};
  for (const auto& bytes : cases) {
    // Clears the previous case, or the nullopt case would read leftovers. Removing a file that is
    // not there is no error for fs::remove.
    fs::remove(shots_->ImagePath());
    if (bytes) data_.Write("ScreenShot.png", *bytes);
    EXPECT_EQ(shots_->GetTexture().get(), fallback_.get()) << (bytes ? bytes->size() : 0);
  }
  data_.Write("ScreenShot.png", Bytes(png));
  Ref<Texture2D> good = shots_->GetTexture();
  ASSERT_NE(good.get(), fallback_.get());
  // The last column and row of the 3 x 2 picture, so the whole image was decoded.
  EXPECT_EQ(Color32(good->GetPixel(2, 1)), Color32(10, 200, 30, 255));
  // Bad content is handled silently, unlike a refused file name, which logs an error.
  EXPECT_TRUE(Errors().empty());
}

namespace {

// Adds a share manager on a recording bridge. The fake notes each call as text and gives no answer
// by itself; tests play the answer by calling OnShareManagerResult.
class ShareTest : public ScreenShotTest {
 protected:
  // By the time the body runs scoped_ has installed the fake, so the bridge object the manager
  // creates is recorded as the first call. The file has to be a real image, since shares of
  // anything else are refused.
  ShareTest() {
    share_ = NewComponent<ShareManager>("ShareManager");
    data_.Write("ScreenShot.png", Bytes(Png(2, 2, Color32(1, 2, 3, 255))));
  }
  // Keeps the void calls and drops the rest, such as the creation of the bridge object.
  std::vector<std::string> Posts() const {
    std::vector<std::string> out;
    for (const auto& c : fake_->calls)
      if (c.starts_with("CallVoid")) out.push_back(c);
    return out;
  }
  // Appends to results_, so the list shows both how many answers came and in which order.
  std::function<void(bool)> Result() {
    return [this](bool ok) { results_.push_back(ok); };
  }

  std::shared_ptr<testing_support::FakeJavaBridge> fake_ = std::make_shared<testing_support::FakeJavaBridge>();
  // Must stay below fake_, which it takes as its argument: members are built in the order of
  // declaration.
  ScopedJavaBridge scoped_{fake_};
  Ref<ShareManager> share_;
  std::vector<bool> results_;
};

}  // namespace

// The first argument is true for Twitter and false for Facebook. Facebook's message is dropped and
// goes out as an empty string, while an empty Twitter message is passed on as it is.
TEST_F(ShareTest, SharesSendTheBridgeTheArgumentsItExpects) {
  ASSERT_EQ(fake_->calls.front(), "NewObject com.pimzu.plugin.ShareBridge()");
  const std::string path = shots_->ImagePath();
  const std::string bridge = "CallVoid com.pimzu.plugin.ShareBridge.postTwitterOrFacebook(";
  shots_->ShareTwitter("Level 3!", Result());
  shots_->ShareTwitter("", Result());
  shots_->ShareFacebook("never sent", Result());
  auto texture = NewAsset<Texture2D>(3, 3);
  texture->SetPixel(1, 1, Color::white);
  // A texture is first written to SNSTexture.png in the data folder, and the bridge gets that
  // path. Both texture shares use the same file, so a later one overwrites the earlier picture.
  share_->ShareFacebook("never sent", texture, Result());
  share_->ShareTwitter("tex", texture, Result());
  const std::string sns = data_.path() + "/SNSTexture.png";
  EXPECT_EQ(share_->TexturePath, sns);
  EXPECT_EQ(Posts(), (std::vector<std::string>{
                         bridge + "true, \"Level 3!\", \"\", \"" + path + "\")",
                         bridge + "true, \"\", \"\", \"" + path + "\")",
                         bridge + "false, \"\", \"\", \"" + path + "\")",
                         bridge + "false, \"\", \"\", \"" + sns + "\")",
                         bridge + "true, \"tex\", \"\", \"" + sns + "\")",
                     }));
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(File::ReadAllBytes(sns)));
  EXPECT_EQ(Color32(back.GetPixel(1, 1)), Color32(255, 255, 255, 255));
  EXPECT_TRUE(results_.empty()) << "results come from the bridge";
  EXPECT_TRUE(Errors().empty());
}

// The answer is compared as text: "00" would be zero as a number, yet counts as a failure, and so
// does an empty answer.
TEST_F(ShareTest, OnlyZeroIsSuccessAndEachCallbackGetsOneResult) {
  share_->OnShareManagerResult("0");  // nothing pending: ignored
  for (const char* answer : {"0", "1", "", "00"}) {
    shots_->ShareTwitter("m", Result());
    share_->OnShareManagerResult(answer);
    share_->OnShareManagerResult("0");  // a second answer finds no callback
  }
  // Four results for eight answers: each first answer used up the callback, so the "0" after it
  // changed nothing.
  EXPECT_EQ(results_, (std::vector<bool>{true, false, false, false}));
  // A later share replaces a pending callback.
  std::vector<std::string> order;
  shots_->ShareTwitter("a", [&](bool) { order.push_back("first"); });
  shots_->ShareTwitter("b", [&](bool) { order.push_back("second"); });
  share_->OnShareManagerResult("0");
  // The replaced callback is dropped without a result, not told that it failed.
  EXPECT_EQ(order, (std::vector<std::string>{"second"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ShareTest, PathsThatAreNoImageInsideTheDataFolderAreRefused) {
  // An image outside, reached through a link inside the folder.
  const std::string outside = fs::temp_directory_path() / ("sandgame-share-" + std::to_string(::getpid()) + ".png");
  // A real PNG, so the refusals of link.png and of the direct path can be due to the place alone,
  // not to the content.
  File::WriteAllBytes(outside, Png(1, 1, Color32(0, 0, 0, 255)));
  fs::create_symlink(outside, Share("link.png"));
  data_.Write("notes.txt", "text");
  // In turn: a link that leads out, an absolute path outside, a file that is no image, a missing
  // file, a climb through "..", and no path at all.
  const std::string paths[] = {Share("link.png"), outside, Share("notes.txt"), Share("missing.png"),
                               Share("../") + fs::path(outside).filename().string(), ""};
  for (const std::string& bad : paths) {
    SCOPED_TRACE(bad);
    log().Clear();
    results_.clear();
    share_->ShareTwitter("m", bad, Result());
    share_->ShareFacebook("m", bad, Result());
    // No frame is stepped here: a refusal answers inside the call, while an accepted share waits
    // for the bridge.
    EXPECT_EQ(results_, (std::vector<bool>{false, false})) << "refused at once";
    EXPECT_EQ(Errors().size(), 2u);
  }
  EXPECT_TRUE(Posts().empty());
  fs::remove(outside);
  // A screenshot name that is no bare name is refused before the share manager sees it.
  shots_->shareImageFileName = "sub/../ScreenShot.png";
  results_.clear();
  shots_->ShareTwitter("m", Result());
  EXPECT_EQ(results_, (std::vector<bool>{false}));
  EXPECT_TRUE(Posts().empty());
  // ImagePath() is built from this name, and the link below needs the real picture as its target.
  shots_->shareImageFileName = "ScreenShot.png";
  // Inside the folder through a link that stays inside is fine.
  fs::create_symlink(shots_->ImagePath(), Share("alias.png"));
  share_->ShareTwitter("m", Share("alias.png"), Result());
  EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(ScreenShotTest, TheDesktopShareBridgeAnswersSuccessOnTheNextFrame) {
  // No fake is installed in this test, so the share goes through the real desktop path.
  NewComponent<ShareManager>("ShareManager");  // on the default, desktop bridge
  data_.Write("ScreenShot.png", Bytes(Png(2, 2, Color32(1, 2, 3, 255))));
  std::vector<bool> results;
  shots_->ShareFacebook("m", [&](bool ok) { results.push_back(ok); });
  // The answer must not arrive inside the call; callers may rely on ShareFacebook returning first.
  EXPECT_TRUE(results.empty());
  Step();
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_NE(data_.Read("share_calls.log").find("\"postTwitterOrFacebook\""), std::string::npos);
}

namespace {

// Repeats the fixture on a real GPU device, so pixels can be compared. Without a GL context the
// tests are skipped, not failed.
class ScreenShotGpuTest : public ScreenShotTest {
 protected:
  // The skip has to happen in SetUp, where GoogleTest then leaves out the test body. The default
  // device is set before the render system is fetched.
  void SetUp() override {
    device_ = testing_support::SharedGpuDevice();
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    RenderSystem::SetDefaultDevice(device_);
    world().GetSystem<RenderSystem>();  // draws with the GPU from now on
  }
  // Runs after a skip as well. The default device is static, so leaving it set would hand the GPU
  // to later headless tests.
  void TearDown() override { RenderSystem::SetDefaultDevice(nullptr); }
  RenderDevice* device_ = nullptr;
};

}  // namespace

TEST_F(ScreenShotGpuTest, TheScreenshotHoldsTheFrameAsDrawn) {
  auto cam = NewComponent<Camera>("Camera");
  cam->transform()->set_position({0, 0, -3});
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  // Times 255 these are 51, 102 and 153, the exact bytes checked below.
  cam->set_backgroundColor(Color(0.2f, 0.4f, 0.6f, 1));
  auto cube = NewObject("Cube");
  auto mesh = NewAsset<Mesh>();
  MeshPrimitives::Box(*mesh);
  cube->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  // Unlit, so the cube comes out as pure red with no lights in the scene.
  auto mat = NewAsset<Material>(Shader::Find("Unlit/Color"));
  mat->SetColor("_Color", Color(1, 0, 0, 1));
  cube->AddComponent<MeshRenderer>()->set_sharedMaterial(mat);
  // The hooks hide and show the cube, as a game hides its UI.
  shots_->CaptureScreenShot([&] { cube->SetActive(false); }, [&] { cube->SetActive(true); }, [] {});
  Steps(3);
  Ref<Texture2D> shot = shots_->GetTexture();
  ASSERT_NE(shot.get(), fallback_.get());
  ASSERT_EQ(shot->width(), 54);
  // The centre of the 54 x 96 picture, where the cube would be if it were visible.
  EXPECT_EQ(Color32(shot->GetPixel(27, 48)), Color32(51, 102, 153, 255)) << "the cube was hidden";
  // The frames after show it again; a second capture is the frame exactly as read back.
  shots_->CaptureScreenShot([] {}, [] {}, [] {});
  Steps(3);
  shot = shots_->GetTexture();
  std::vector<Color32> frame(54 * 96);
  // The scene stands still, so the frame read now equals the one captured two frames ago or less.
  ASSERT_TRUE(device_->ReadPixels(0, 0, 0, 54, 96, frame.data()));
  EXPECT_EQ(Color32(shot->GetPixel(27, 48)), Color32(255, 0, 0, 255));
  // Counts the mismatches instead of checking each pixel, so a failure gives one number and not up
  // to 5184 messages.
  int differing = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 54; ++x) differing += Color32(shot->GetPixel(x, y)) != frame[static_cast<std::size_t>(y) * 54 + x];
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(Errors().empty());
}
