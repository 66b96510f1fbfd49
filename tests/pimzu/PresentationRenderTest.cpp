// Offscreen pictures of the presentation components: the fade cover over a scene, and a
// caption that shows only what it has revealed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/screen/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Managers/FadeManager.h"
#include "pimzu/UI/RichTextWithCaptionSpeed.h"
#include "tests/support/GpuContext.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class PresentationRender : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    device_ = testing_support::SharedGpuDevice();
    // TearDown also runs for a skipped test, so it must not use device_.
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    // The device is set before the world is asked for its render system. The 64 by 64 screen
    // matches the buffer size and loops in LitColumns.
    RenderSystem::SetDefaultDevice(device_);
    Screen::ResetToDefaults();
    Screen::set_size(64, 64);
    world().MakeCurrent();
    world().GetSystem<RenderSystem>();
  }
  void TearDown() override {
    // The default device and the screen settings are static and would otherwise carry over into
    // later tests.
    RenderSystem::SetDefaultDevice(nullptr);
    Screen::ResetToDefaults();
  }
  Color32 Px(int x, int y) {
    Color32 c;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
    // reported and the test goes on.
    EXPECT_TRUE(device_->ReadPixels(0, x, y, 1, 1, &c));
    return c;
  }
  // Columns of the screen with any glyph pixel (the background is black).
  std::vector<bool> LitColumns() {
    std::vector<Color32> px(64 * 64);
    EXPECT_TRUE(device_->ReadPixels(0, 0, 0, 64, 64, px.data()));
    std::vector<bool> lit(64, false);
    // The buffer is row by row, hence y * 64 + x. The threshold of 100 leaves out faint edge
    // pixels.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (px[y * 64 + x].r > 100) lit[x] = true;
    return lit;
  }

  RenderDevice* device_ = nullptr;
};

TEST_F(PresentationRender, TheCoverAtLevelHalfHalvesTheScenesColour) {
  auto cam = NewComponent<Camera>("Camera");
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0.8f, 0.6f, 0.4f, 1));
  auto go = NewObject("Fade");
  // The object is inactive while the component is added, so isAutoFadeIn is already false when
  // activation starts it.
  go->SetActive(false);
  auto fade = go->AddComponent<FadeManager>();
  fade->isAutoFadeIn = false;
  go->SetActive(true);
  Step(0.0625);
  const Color32 open = Px(32, 32);
  // 0.8 * 255 = 204.
  EXPECT_EQ(open.r, 204);
  fade->FadeOut(0.25f, ActionExtensions::EmptyAction);  // two GUI events of 1/16 s: level 0.5
  Step(0.0625);
  const Color32 covered = Px(32, 32);
  // Each event advances the fade by 0.0625 / 0.25 = 0.25, so two events give half cover and red
  // falls from 204 to about 102. The tolerance of 1 allows for rounding.
  EXPECT_NEAR(covered.r, open.r / 2, 1);
  EXPECT_NEAR(covered.g, open.g / 2, 1);
  EXPECT_NEAR(covered.b, open.b / 2, 1);
  EXPECT_EQ(Px(0, 0).r, covered.r);  // the whole screen
  EXPECT_EQ(Px(63, 63).r, covered.r);
}

TEST_F(PresentationRender, ARevealedCaptionDrawsOnlyItsRevealedGlyphs) {
  NewComponent<Canvas>("Canvas");
  auto go = NewObject("Caption");
  go->transform()->SetParent(Object::FindObjectOfType<Canvas>()->transform(), false);
  auto caption = go->AddComponent<RichTextWithCaptionSpeed>();
  auto rt = caption->rectTransform();
  // Anchors at opposite corners with no extra size stretch the caption over the whole canvas.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_sizeDelta({0, 0});
  caption->set_fontSize(20);
  caption->set_color(Color::white);
  caption->BeginChangingCaption("HHHHHH", 0.125f);  // 6 units: 0.75 s
  Steps(3, 0.125);                                  // three revealed
  const auto half = LitColumns();
  int lastLit = -1;
  for (int x = 0; x < 64; ++x)
    if (half[x]) lastLit = x;
  // Without a lit column the prefix comparison below would loop zero times and prove nothing.
  ASSERT_GT(lastLit, 0);
  Steps(3, 0.125);  // all six
  const auto whole = LitColumns();
  int wholeLast = -1;
  for (int x = 0; x < 64; ++x)
    if (whole[x]) wholeLast = x;
  // The hidden half keeps its place (the same layout) but draws nothing.
  EXPECT_GT(wholeLast, lastLit + 10);
  // Equal columns up to the last revealed glyph show that revealing the rest did not shift the
  // first three.
  for (int x = 0; x <= lastLit; ++x) EXPECT_EQ(half[x], whole[x]) << x;
  for (int x = lastLit + 1; x < 64; ++x) EXPECT_FALSE(half[x]) << x;
}

}  // namespace
