/*
 * Exercises Texture2D on the CPU, without a GPU device: PNG encoding and decoding, pixel
 * addressing, format rounding, mip levels, readability and copies from a render texture. The tests
 * build tiny textures whose expected values can be worked out by hand. Pixels run from the bottom
 * row up, and a failed load must leave the engine's question mark placeholder, which is compared
 * with a reference PNG.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/Debug.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// A reference 8 x 8 RGB PNG written by another encoder: the red "?" on white.
const std::vector<std::uint8_t> kQuestionMarkPng = [] {
  const char* hex =
      "89504e470d0a1a0a0000000d49484452000000080000000808020000004b6d29dc0000004149444154081d558e510a003008426becfe57"
      "6e6a23ac8f4af341595581ca64ef9273b8b70b6d211d7e728d4bd5412c834618612e3222481927b509fbcd0e0a4e7b2b231111e46da4"
      "db0000000049454e44ae426082";
  std::vector<std::uint8_t> out;
  // Two hex digits make one byte. Testing hex[i] first keeps hex[i + 1] from reading past the
  // terminator.
  for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
  return out;
}();

// Gives each pixel its own colour so that swapped axes or rows show up. At 5 by 3 the largest
// values are 160, 100 and 56 and alpha falls from 255 to 135, so nothing wraps; from x = 7 on, red
// would pass 255.
Texture2D Gradient(int w, int h, TextureFormat format) {
  Texture2D t(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50),
                               static_cast<std::uint8_t>(x * y * 7), static_cast<std::uint8_t>(255 - x * 30)));
  return t;
}

}  // namespace

TEST(Texture2D, PngRoundTripKeepsSizeFormatAndEveryPixel) {
  struct Case {
    TextureFormat format;
    TextureFormat loaded;
  };
  // A PNG does not record the engine's channel order, so ARGB32 returns as RGBA32. R8 is written
  // as grey and returns as RGB24.
  for (Case c : {Case{TextureFormat::RGBA32, TextureFormat::RGBA32}, Case{TextureFormat::ARGB32, TextureFormat::RGBA32},
                 Case{TextureFormat::RGB24, TextureFormat::RGB24}, Case{TextureFormat::R8, TextureFormat::RGB24}}) {
    SCOPED_TRACE(static_cast<int>(c.format));
    Texture2D source = Gradient(5, 3, c.format);
    auto png = source.EncodeToPNG();
    // An assertion, because the comparison below reads four bytes of the buffer.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(0, std::memcmp(png.data(), "\x89PNG", 4));
    // Starting at 1 by 1 proves that the size comes from the image.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_FALSE(back.loadFailed());
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.format(), c.loaded);
    auto a = source.GetPixels32(), b = back.GetPixels32();
    for (std::size_t i = 0; i < a.size(); ++i) {
      // An R8 source reads as (r, 0, 0, 255), while grey fills three channels: red 80 at x = 2
      // returns as (80, 80, 80, 255).
      if (c.format == TextureFormat::R8) EXPECT_EQ(b[i], Color32(a[i].r, a[i].r, a[i].r, 255)) << i;  // grey PNG
      else EXPECT_EQ(a[i], b[i]) << i;
    }
  }
}

TEST(Texture2D, DecodedRowsRunFromTheBottom) {
  Texture2D t(1, 1);
  ASSERT_TRUE(t.LoadImage(kQuestionMarkPng));
  EXPECT_EQ(t.format(), TextureFormat::RGB24);
  const Color32 red(255, 0, 0, 255), white(255, 255, 255, 255);
  // The file's first row (the top: "..####..") is row 7 here; its last ("...##...") is row 0.
  EXPECT_EQ(Color32(t.GetPixel(1, 7)), white);
  EXPECT_EQ(Color32(t.GetPixel(2, 7)), red);
  // Red starts at column 2 in the file's top row but at column 3 in its bottom row, so a load that
  // forgot to flip the rows would put red here.
  EXPECT_EQ(Color32(t.GetPixel(2, 0)), white);
  EXPECT_EQ(Color32(t.GetPixel(3, 0)), red);
  // Which is the engine's own placeholder, pixel for pixel.
  const auto& placeholder = Texture2D::FailedLoadImage();
  EXPECT_TRUE(std::equal(placeholder.begin(), placeholder.end(), t.pixelData().begin(), t.pixelData().end()));
}

TEST(Texture2D, BytesThatAreNoImageLeaveTheQuestionMark) {
  // In a PNG the signature and header chunk take the first 33 bytes, so 50 bytes still hold a
  // complete header but not the whole image.
  std::vector<std::uint8_t> truncated(kQuestionMarkPng.begin(), kQuestionMarkPng.begin() + 50);
  std::vector<std::uint8_t> signatureOnly(kQuestionMarkPng.begin(), kQuestionMarkPng.begin() + 8);
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  // A valid header claiming 16000 x 16000 pixels must be refused before anything is allocated.
  std::vector<std::uint8_t> huge = kQuestionMarkPng;
  // A PNG header stores width at byte 16 and height at byte 20, high byte first. Both are 8 here,
  // so the upper two bytes are zero already, and 0x3e80 in the lower two makes 16000.
  for (int i : {16, 20}) {
    huge[static_cast<std::size_t>(i) + 2] = 0x3e;
    huge[static_cast<std::size_t>(i) + 3] = 0x80;
  }
  for (const auto& bytes : {std::vector<std::uint8_t>{}, truncated, signatureOnly, gif, text, huge}) {
    SCOPED_TRACE(bytes.size());
    // The size and format differ from the placeholder's, so the checks below show that the old
    // contents were replaced rather than kept.
    Texture2D t(4, 4, TextureFormat::RGBA32);
    EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_TRUE(t.loadFailed());
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 8);
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
    const auto& placeholder = Texture2D::FailedLoadImage();
    EXPECT_TRUE(std::equal(placeholder.begin(), placeholder.end(), t.pixelData().begin(), t.pixelData().end()));
    // A good load afterwards clears the flag.
    EXPECT_TRUE(t.LoadImage(Gradient(2, 2, TextureFormat::RGBA32).EncodeToPNG()));
    EXPECT_FALSE(t.loadFailed());
  }
}

TEST(Texture2D, PixelAddressingFollowsTheWrapModes) {
  // Three columns 0, 1, 2; coordinates from -4 to 6.
  struct Case {
    TextureWrapMode mode;
    int expected[11];
  };
  // Entry x + 4 is the column expected at x. Repeat must give 2 at -4, where C++'s own -4 % 3
  // would give -1. Mirror runs 0, 1, 2, 2, 1, 0 and starts over, so 3 gives 2 and 4 gives 1.
  // MirrorOnce reflects only the negative side, then holds the edge: -3 and -4 both give 2.
  const Case cases[] = {
      {TextureWrapMode::Repeat, {2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0}},
      {TextureWrapMode::Clamp, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2}},
      {TextureWrapMode::Mirror, {2, 2, 1, 0, 0, 1, 2, 2, 1, 0, 0}},
      {TextureWrapMode::MirrorOnce, {2, 2, 1, 0, 0, 1, 2, 2, 2, 2, 2}},
  };
  Texture2D t(3, 1);
  // Red holds the column number, so a value read back names the column it came from.
  for (int x = 0; x < 3; ++x) t.SetPixel(x, 0, Color32(static_cast<std::uint8_t>(x), 0, 0, 255));
  for (const Case& c : cases) {
    t.set_wrapMode(c.mode);
    for (int x = -4; x <= 6; ++x)
      EXPECT_EQ(Color32(t.GetPixel(x, 0)).r, c.expected[x + 4]) << "mode " << static_cast<int>(c.mode) << " x " << x;
  }
  // Extremes do not overflow.
  t.set_wrapMode(TextureWrapMode::Repeat);
  EXPECT_NO_THROW(t.GetPixel(INT32_MIN, INT32_MAX));
  // Bilinear reads sample between texel centres, wrapping the same way.
  Texture2D pair(2, 1);
  pair.SetPixel(0, 0, Color::black);
  pair.SetPixel(1, 0, Color::white);
  pair.set_wrapMode(TextureWrapMode::Clamp);
  // With two texels the centres are at 0.25 and 0.75, so 0.5 is an even mix of black and white.
  EXPECT_EQ(pair.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(pair.GetPixelBilinear(0.0f, 0.5f), Color::black);
  pair.set_wrapMode(TextureWrapMode::Repeat);
  // Position 0 falls halfway between columns -1 and 0. Repeat turns -1 into the white column 1,
  // giving grey, where Clamp above used black twice.
  EXPECT_EQ(pair.GetPixelBilinear(0.0f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // Writes wrap too; the two axes have their own modes.
  Texture2D u(2, 2);
  u.set_wrapModeU(TextureWrapMode::Repeat);
  u.set_wrapModeV(TextureWrapMode::Clamp);
  // Column -1 repeats to 1 and row 5 clamps to 1, so the write lands on (1, 1).
  u.SetPixel(-1, 5, Color::red);
  EXPECT_EQ(u.GetPixel(1, 1), Color::red);
}

TEST(Texture2D, PixelsAreQuantisedToTheFormatAndListedBottomRowFirst) {
  Texture2D rgb(2, 2, TextureFormat::RGB24);
  rgb.SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.5f));
  // RGB24 stores no alpha, so the 0.5 written is dropped and reads back as 255.
  EXPECT_EQ(Color32(rgb.GetPixel(0, 0)), Color32(51, 102, 153, 255));
  Texture2D r8(2, 2, TextureFormat::R8);
  r8.SetPixel(0, 0, Color(1, 1, 1, 0));
  // R8 keeps red alone; green and blue read as 0 and alpha as 1, whatever was written.
  EXPECT_EQ(r8.GetPixel(0, 0), Color(1, 0, 0, 1));

  Texture2D t(3, 2);
  t.SetPixel(1, 1, Color::green);
  auto all = t.GetPixels();
  ASSERT_EQ(all.size(), 6u);
  // The index is y * width + x, here 1 * 3 + 1 = 4.
  EXPECT_EQ(all[4], Color::green);  // row 1 follows row 0
  // The arguments are x, y, width and height. The second pixel was never written, which shows that
  // a new texture starts out clear.
  EXPECT_EQ(t.GetPixels(1, 1, 2, 1), (std::vector<Color>{Color::green, Color::clear}));
  // Columns 2 and 3 are asked for, but the last one is 2; blocks are refused, not wrapped as
  // single pixels are.
  EXPECT_THROW(t.GetPixels(2, 0, 2, 1), ArgumentException);
  EXPECT_THROW(t.SetPixels(std::vector<Color>(5)), ArgumentException);
  t.SetPixels(std::vector<Color>(6, Color::blue));
  EXPECT_EQ(t.GetPixel(2, 1), Color::blue);
}

TEST(Texture2D, SizesAndFormatsOutOfRangeAreRefused) {
  for (auto [w, h] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{Texture2D::kMaxSize + 1, 1}})
    EXPECT_THROW(Texture2D(w, h), ArgumentException) << w << " x " << h;
  EXPECT_THROW(Texture2D(4, 4, static_cast<TextureFormat>(99)), ArgumentException);
  // The longer side sets the count: 256 halves eight times to reach 1, which makes nine levels
  // with the full size.
  EXPECT_EQ(Texture2D(256, 16).mipmapCount(), 9);
  EXPECT_EQ(Texture2D(256, 16, TextureFormat::RGBA32, false).mipmapCount(), 1);
}

TEST(Texture2D, ApplyPublishesAndCanEndReadability) {
  Texture2D t(2, 2);
  const auto v0 = t.version();
  t.SetPixel(0, 0, Color::red);
  EXPECT_EQ(t.version(), v0);  // not on the device until applied
  t.Apply();
  EXPECT_GT(t.version(), v0);
  // The first argument leaves the mip levels alone and the second gives up CPU access, after which
  // pixel reads, writes and encoding throw.
  t.Apply(false, true);
  EXPECT_FALSE(t.isReadable());
  EXPECT_THROW(t.GetPixel(0, 0), InvalidOperationException);
  EXPECT_THROW(t.SetPixel(0, 0, Color::red), InvalidOperationException);
  EXPECT_THROW(t.GetPixels(), InvalidOperationException);
  EXPECT_THROW(t.EncodeToPNG(), InvalidOperationException);
  EXPECT_EQ(t.pixelData()[0], Color32(255, 0, 0, 255));  // the device still has them
}

TEST(Texture2D, ReadPixelsCopiesFromTheActiveTargetAndClipsWithAnError) {
  ScopedLogCapture log;
  RenderTexture target(4, 4, 0);
  auto& px = target.cpuPixels();
  // Red holds the index y * 4 + x, so a copied pixel tells which source position it came from.
  for (int i = 0; i < 16; ++i) px[static_cast<std::size_t>(i)] = Color32(static_cast<std::uint8_t>(i), 0, 0, 255);
  // The target is a local object and the active reference is global, so it must be cleared before
  // this test ends.
  RenderTexture::set_active(Ref<RenderTexture>(&target));
  Texture2D t(3, 3, TextureFormat::RGB24);
  // The source block starts at (1, 2) and lands at (1, 0), so column 0 of the texture stays as it
  // was.
  t.ReadPixels(Rect(1, 2, 2, 2), 1, 0);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  EXPECT_EQ(Color32(t.GetPixel(1, 0)).r, 9);   // source (1, 2)
  EXPECT_EQ(Color32(t.GetPixel(2, 1)).r, 14);  // source (2, 3)
  EXPECT_EQ(Color32(t.GetPixel(0, 0)).r, 0);   // untouched

  // A block that runs off the source: the inside part is copied, with an error.
  Texture2D u(4, 4);
  u.ReadPixels(Rect(2, 2, 4, 4), 0, 0);
  EXPECT_EQ(log->Count(LogLevel::Error), 1);
  // Source columns and rows 2 to 5 are asked for and only 2 and 3 exist. (1, 1) comes from (3, 3),
  // which is 15, while (2, 2) has no source and stays clear.
  EXPECT_EQ(Color32(u.GetPixel(1, 1)).r, 15);
  EXPECT_EQ(Color32(u.GetPixel(2, 2)).a, 0);

  RenderTexture::set_active(nullptr);
  u.ReadPixels(Rect(0, 0, 1, 1), 0, 0);  // no device: no screen to read
  EXPECT_EQ(log->Count(LogLevel::Error), 2);
}

TEST(Texture2D, MipLevelsAreBoxFilteredFromTheTextureAndRemadeByApply) {
  Texture2D t(4, 2, TextureFormat::RGBA32, true);
  ASSERT_EQ(t.mipmapCount(), 3);  // 4x2, 2x1, 1x1
  for (int x = 0; x < 4; ++x) {
    t.SetPixel(x, 0, x < 2 ? Color32(200, 0, 0, 255) : Color32(0, 100, 0, 255));
    t.SetPixel(x, 1, x < 2 ? Color32(100, 0, 0, 255) : Color32(0, 50, 0, 255));
  }
  // No Apply has run yet, so the levels are worked out from the pixels as they stand at this first
  // read.
  auto level1 = t.GetPixels(1);
  ASSERT_EQ(level1.size(), 2u);
  // The left 2 by 2 block averages (200 + 200 + 100 + 100) / 4 = 150 in red; the right one gives
  // 75 in green.
  EXPECT_EQ(Color32(level1[0]), Color32(150, 0, 0, 255));
  EXPECT_EQ(Color32(level1[1]), Color32(0, 75, 0, 255));
  auto level2 = t.GetPixels(2);
  ASSERT_EQ(level2.size(), 1u);
  // Averaging level 1 gives 150 / 2 = 75 and 75 / 2 = 37.5, which rounds up to 38.
  EXPECT_EQ(Color32(level2[0]), Color32(75, 38, 0, 255));

  // Kept until the next mip update.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) t.SetPixel(x, y, Color32(10, 20, 30, 40));
  EXPECT_EQ(Color32(t.GetPixels(2)[0]), Color32(75, 38, 0, 255));
  // Apply(false) publishes the new pixels but leaves the old levels; only Apply(true) rebuilds
  // them.
  t.Apply(false);
  EXPECT_EQ(Color32(t.GetPixels(2)[0]), Color32(75, 38, 0, 255));
  t.Apply(true);
  EXPECT_EQ(Color32(t.GetPixels(2)[0]), Color32(10, 20, 30, 40));

  // Levels 0 to 2 exist, so 3 is the first one past the end.
  EXPECT_THROW(t.GetPixels(3), ArgumentException);
  EXPECT_THROW(t.GetPixels(-1), ArgumentException);
  Texture2D flat(4, 4, TextureFormat::RGBA32, false);
  EXPECT_THROW(flat.GetPixels(1), ArgumentException);
}
