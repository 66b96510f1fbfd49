/*
 * Checks colour arithmetic on single and combined channels, the hex text of a colour, and slicing
 * of UTF-8 text by character.
 */
#include "pimzu/Extensions/ColorExtensions.h"

#include <gtest/gtest.h>

#include "engine/base/Exception.h"

namespace {

using engine::Color;
using namespace ColorExtensions;

void ExpectColor(const Color& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

TEST(ColorExtensionsTest, AddAndSetClampOnlyTheirChannel) {
  // The sums 1.4, -0.5 and 1.3 are clamped to 1, 0 and 1.
  ExpectColor(Add(Color{0.5f, 0.9f, 0.0f, 0.8f}, Color{0.25f, 0.5f, -0.5f, 0.5f}), 0.75f, 1.0f, 0.0f, 1.0f);
  ExpectColor(AddA(Color{0.2f, 0.2f, 0.2f, 0.8f}, 0.5f), 0.2f, 0.2f, 0.2f, 1.0f);
  ExpectColor(SetR(Color{0.5f, 0.5f, 0.5f, 0.5f}, -3.0f), 0.0f, 0.5f, 0.5f, 0.5f);
  // The other channels pass through even outside [0, 1].
  ExpectColor(AddG(Color{2.0f, 0.1f, -1.0f, 5.0f}, 0.2f), 2.0f, 0.3f, -1.0f, 5.0f);
  ExpectColor(SetB(Color{2.0f, 0.1f, -1.0f, 5.0f}, 0.4f), 2.0f, 0.1f, 0.4f, 5.0f);
  ExpectColor(invisibleWhite, 1.0f, 1.0f, 1.0f, 0.0f);
}

TEST(ColorExtensionsTest, ToColorCode) {
  EXPECT_EQ(ToColorCode(Color{1, 0, 0, 1}), "#FF0000");
  // 0.5 x 255 = 127.5 rounds up to 128, which is 80 in hex. Alpha does not appear in the text.
  EXPECT_EQ(ToColorCode(Color{0, 0.5f, 1, 0.2f}), "#0080FF");
  EXPECT_EQ(ToColorCode(Color{0, 0, 0, 1}), "#000000");
  // Channels are clamped before conversion, and 0.0627451 x 255 is 16, or 10 in hex.
  EXPECT_EQ(ToColorCode(Color{2.0f, -1.0f, 0.0627451f, 1}), "#FF0010");
}

TEST(ColorExtensionsTest, Slice) {
  EXPECT_EQ(Slice("abc", 1), "bc");
  EXPECT_EQ(Slice("abc", 0), "abc");
  // A start equal to the length is still valid; one more throws.
  EXPECT_EQ(Slice("abc", 3), "");
  EXPECT_EQ(Slice("日本語", 1), "本語");  // characters, not bytes
  EXPECT_THROW(Slice("abc", 4), engine::ArgumentOutOfRangeException);
}

}  // namespace
