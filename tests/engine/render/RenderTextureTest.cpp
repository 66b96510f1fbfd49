/*
 * Checks the life of a render texture, both owned and borrowed from the shared pool. An owned one
 * can be resized until Create and again after Release. A temporary goes back to the pool when
 * released, is handed out again for the same shape, and is dropped after enough idle frames, which
 * the tests pass with Step.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "tests/support/HeadlessWorld.h"

using namespace engine;

using RenderTextureTest = testing_support::HeadlessWorld;

TEST_F(RenderTextureTest, DepthAndSizeAreChecked) {
  for (int depth : {0, 16, 24}) EXPECT_EQ(RenderTexture(4, 4, depth).depth(), depth);
  // A request for 32 bits is accepted but reported as 24, unlike the depths below, which throw.
  EXPECT_EQ(RenderTexture(4, 4, 32).depth(), 24);
  for (int depth : {-1, 8, 15, 48}) EXPECT_THROW(RenderTexture(4, 4, depth), ArgumentException) << depth;
  EXPECT_THROW(RenderTexture(0, 4, 0), ArgumentException);
  RenderTexture rt(4, 4, 16);
  rt.set_width(8);
  EXPECT_TRUE(rt.Create());
  EXPECT_TRUE(rt.IsCreated());
  // The width set before Create counts: 8 x 4 = 32 pixels.
  EXPECT_EQ(rt.cpuPixels().size(), 32u);
  EXPECT_THROW(rt.set_height(2), InvalidOperationException);
  rt.Release();
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_NO_THROW(rt.set_height(2));
}

TEST_F(RenderTextureTest, TemporariesAreReusedByShapeAndThePoolStaysBounded) {
  auto a = RenderTexture::GetTemporary(64, 32, 16, RenderTextureFormat::R8);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->isTemporary());
  EXPECT_TRUE(a->IsCreated());
  RenderTexture::ReleaseTemporary(a);
  // This call takes the texture again although its result is not kept, so the later release of a
  // is a proper one.
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 16, RenderTextureFormat::R8), a);  // same shape: reused
  auto b = RenderTexture::GetTemporary(64, 32, 0);                                 // another shape
  EXPECT_NE(b, a);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(b);

  // A pass whose size changes every frame (a resized window) takes and returns three.
  int most = 0;
  for (int frame = 0; frame < 200; ++frame) {
    // The widths run from 100 to 299 and never repeat, so nothing from an earlier frame can be
    // reused and the pool would grow without a limit.
    const int w = 100 + frame;
    auto mask = RenderTexture::GetTemporary(w, 50, 16, RenderTextureFormat::R8);
    auto blur1 = RenderTexture::GetTemporary(w, 50);
    auto blur2 = RenderTexture::GetTemporary(w, 50);
    EXPECT_NE(blur1, blur2);
    RenderTexture::ReleaseTemporary(mask);
    RenderTexture::ReleaseTemporary(blur1);
    RenderTexture::ReleaseTemporary(blur2);
    Step();
    most = std::max(most, RenderTexture::TemporaryCount());
  }
  EXPECT_LE(most, RenderTexture::kMaxIdle);
  Steps(RenderTexture::kIdleFrames + 2);
  EXPECT_EQ(RenderTexture::TemporaryCount(), 0);
  EXPECT_FALSE(a);  // dropped with the pool's idle entries
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RenderTextureTest, ReleasingWhatWasNotTakenIsAnError) {
  RenderTexture own(4, 4, 0);
  RenderTexture::ReleaseTemporary(Ref<RenderTexture>(&own));
  auto t = RenderTexture::GetTemporary(4, 4);
  RenderTexture::ReleaseTemporary(t);
  RenderTexture::ReleaseTemporary(t);
  RenderTexture::ReleaseTemporary(nullptr);  // nothing
  // Two errors for three bad-looking calls: the null release is silent.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[0].find("not taken with GetTemporary"), std::string::npos);
  EXPECT_NE(Errors()[1].find("already released"), std::string::npos);
}
