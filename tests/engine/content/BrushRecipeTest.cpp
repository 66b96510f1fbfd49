/*
 * Bakes a brush texture from a small JSON recipe, checks its pixels against the falloff formula,
 * and checks the message for each kind of bad recipe. The first test takes the whole path through
 * the catalog and asks for a Texture2D; the second calls the recipe parser directly and needs no
 * pack.
 */
#include "engine/render/BrushRecipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContentDir.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

class BrushRecipeTest : public testing_support::HeadlessWorld {};

TEST_F(BrushRecipeTest, SoftRoundSquareAndSymmetric) {
  testing_support::TempContentDir pack;
  pack.Write("catalog.json", R"({"brush": {"type": "BrushRecipe", "file": "brushes.json#brush"}})");
  pack.Write("brushes.json", R"({"brush": {"size": 8, "inner": 0.45, "outer": 1.0}})");
  auto t = Assets::Load<Texture2D>("brush");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 8);
  EXPECT_EQ(t->height(), 8);
  EXPECT_TRUE(t->isReadable());
  EXPECT_EQ(t->name(), "brush");
  // Solid inside 0.45 R, empty outside R, and the smoothstep between: pixel (0, 3) lies at
  // d / R = 0.884, so g = 1 - smoothstep(0.45, 1, 0.884) = 0.115.
  EXPECT_FLOAT_EQ(t->GetPixel(3, 3).g, 1.0f);
  // Measured from pixel centres with R = 4: the corner's centre is 4.95 away, beyond R, while (3,
  // 3) is 0.71 away, well inside 0.45 R.
  EXPECT_FLOAT_EQ(t->GetPixel(0, 0).g, 0.0f);
  EXPECT_NEAR(t->GetPixel(0, 3).g, 0.115f, 1.0f / 255);
  EXPECT_FLOAT_EQ(t->GetPixel(0, 3).a, 1.0f);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const float g = t->GetPixel(x, y).g;
      // Swapping the axes and mirroring x together imply the mirror in y.
      EXPECT_EQ(g, t->GetPixel(y, x).g) << x << "," << y;
      EXPECT_EQ(g, t->GetPixel(7 - x, y).g) << x << "," << y;
      EXPECT_EQ(g, t->GetPixel(x, y).r);
    }
}

TEST_F(BrushRecipeTest, BadRecipesNameTheField) {
  // Equal radii are refused because the smoothstep divides by outer - inner.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"size": 0})", "brushes.json: size: must be 1 to 1024"},
      {R"({"inner": 0.5})", "brushes.json: size: missing"},
      {R"({"size": 8, "inner": 0.5, "outer": 0.5})", "brushes.json: outer: must be finite and above inner"},
      {R"({"size": 8, "soft": true})", "brushes.json: unknown member \"soft\""},
  };
  for (const auto& [text, message] : cases) {
    try {
      BrushRecipe::FromJson(Json::parse(text), "brushes.json");
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << text;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
