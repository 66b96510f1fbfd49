/*
 * Checks how a texture that failed to load is told apart from a real one, how byte buffers are
 * compared and how a texture becomes a sprite. The recognition tests start from an actual failed
 * load, then vary one property at a time: pixels, format, alpha, size and texture kind. A missing
 * or destroyed texture counts as bogus as well.
 */
#include "pimzu/Extensions/TextureExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "pimzu/Extensions/Texture2DExtensions.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

using TextureExtensionsTest = testing_support::HeadlessWorld;

// The engine's failed-load image, built by hand in the given format.
Ref<Texture2D> Placeholder(TextureFormat format) {
  auto t = NewAsset<Texture2D>(8, 8, format);
  const auto& px = Texture2D::FailedLoadImage();
  t->SetPixels32(std::vector<Color32>(px.begin(), px.end()));
  return t;
}

}  // namespace

TEST_F(TextureExtensionsTest, NoTextureIsBogus) {
  EXPECT_TRUE(TextureExtensions::isBogus(Ref<Texture>()));
  auto t = NewAsset<Texture2D>(8, 8);
  // A fresh texture of the placeholder's 8 x 8 size is accepted, so size alone does not condemn
  // it.
  EXPECT_FALSE(TextureExtensions::isBogus(t));
  // Immediate destruction makes the reference test as empty at once, without a frame in between.
  Object::DestroyImmediate(t);
  EXPECT_TRUE(TextureExtensions::isBogus(t));
}

TEST_F(TextureExtensionsTest, OnlyTheFailedLoadImageIsBogus) {
  // Starts at 2 x 2 because a failed load replaces both the size and the pixels with the 8 x 8
  // placeholder.
  auto failed = NewAsset<Texture2D>(2, 2);
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  ASSERT_FALSE(failed->LoadImage(junk));
  EXPECT_TRUE(TextureExtensions::isBogus(failed));
  // Not readable any more: still recognised, without throwing.
  failed->LoadImage(junk, true);
  EXPECT_TRUE(TextureExtensions::isBogus(failed));

  // A good 8 x 8 image.
  auto good = NewAsset<Texture2D>(8, 8, TextureFormat::RGB24);
  // The checkerboard has the placeholder's size on purpose, leaving only the pixels to tell them
  // apart. Encoding it to PNG and loading it again takes the successful path through LoadImage.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) good->SetPixel(x, y, (x + y) % 2 ? Color::red : Color::white);
  auto loaded = NewAsset<Texture2D>(1, 1);
  ASSERT_TRUE(loaded->LoadImage(good->EncodeToPNG()));
  EXPECT_FALSE(TextureExtensions::isBogus(loaded));

  // The placeholder's pixels are what count, not its bytes or format.
  EXPECT_TRUE(TextureExtensions::isBogus(Placeholder(TextureFormat::RGB24)));
  EXPECT_TRUE(TextureExtensions::isBogus(Placeholder(TextureFormat::RGBA32)));
  auto off = Placeholder(TextureFormat::RGB24);
  // A difference in the last pixel must count, so the comparison cannot stop early or sample a few
  // places.
  off->SetPixel(7, 7, Color(1, 1, 254 / 255.0f));
  EXPECT_FALSE(TextureExtensions::isBogus(off));
  // This needs a format with an alpha channel, because RGB24 could not store the half-transparent
  // pixel.
  auto seeThrough = Placeholder(TextureFormat::RGBA32);
  seeThrough->SetPixel(0, 0, Color(1, 1, 1, 0.5f));
  EXPECT_FALSE(TextureExtensions::isBogus(seeThrough));
  // The same image at another size is not it.
  auto bigger = NewAsset<Texture2D>(16, 8, TextureFormat::RGB24);
  EXPECT_FALSE(TextureExtensions::isBogus(bigger));

  // A texture of another kind is not a failed load.
  auto target = RenderTexture::GetTemporary(8, 8);
  EXPECT_FALSE(TextureExtensions::isBogus(target));
  RenderTexture::ReleaseTemporary(target);
}

TEST(TextureExtensions, EquivalentComparesLengthThenEveryByte) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    Bytes a, b;
    bool equal;
  };
  // The all-zero pair would look equal if the shorter buffer were padded or only the common part
  // compared. The last two rows differ in the middle and at the final byte, so neither place may
  // be skipped.
  const Case cases[] = {
      {{}, {}, true},
      {{1, 2, 3}, {1, 2, 3, 4}, false},
      {{0, 0, 0}, {0, 0, 0, 0}, false},
      {{1, 2, 3}, {1, 2, 3}, true},
      {{1, 2, 3}, {1, 9, 3}, false},
      {{1, 2, 3}, {1, 2, 4}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextureExtensions::Equivalent(c.a, c.b), c.equal);
}

TEST_F(TextureExtensionsTest, ToSpriteCoversTheWholeTextureFromTheLowerLeft) {
  auto tex = NewAsset<Texture2D>(300, 120);
  auto sprite = Texture2DExtensions::ToSprite(tex);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), tex);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 300, 120));
  EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
  // With the pivot at the lower-left corner and 100 pixels per unit, the box runs from the origin
  // to 300/100 = 3 and 120/100 = 1.2.
  EXPECT_EQ(sprite->bounds().max(), Vector3(3, 1.2f, 0));
  EXPECT_NE(Texture2DExtensions::ToSprite(tex), sprite);  // a new one each time
  EXPECT_THROW(Texture2DExtensions::ToSprite(Ref<Texture2D>()), NullReferenceException);
}
