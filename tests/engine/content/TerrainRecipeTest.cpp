/*
 * Writes a small content pack to a temporary directory and loads terrain from it by asset name
 * through Assets, as a game would. One test checks the sampled heights that overlapping boxes,
 * noise and a minimum produce; the other checks the message for each kind of bad recipe.
 */
#include "engine/terrain/TerrainRecipe.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainLayer.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContentDir.h"

using namespace engine;

namespace {

class TerrainRecipeTest : public testing_support::HeadlessWorld {};

TEST_F(TerrainRecipeTest, BoxesWithNoiseKeepEveryHeightAtZeroOrAboveTheMinimum) {
  testing_support::TempContentDir pack;
  // A catalog entry's file value names a JSON file and, after the #, the member in it. The
  // recipe's layer reference "Yellow" is found through this same catalog.
  pack.Write("catalog.json", R"({"A": {"type": "TerrainData", "file": "terrains.json#A"},
                                 "Yellow": {"type": "TerrainLayer", "file": "layers.json#Yellow"}})");
  pack.Write("layers.json", R"({"Yellow": {"diffuseColor": [0.96, 0.84, 0.55]}})");
  // Heights are fractions of size.y, so 0.6 stands for 2.4 units. The first box spans the full x
  // range but stops 0.4 short of both z edges; the second lies inside it and below the minimum.
  pack.Write("terrains.json", R"({"A": {"resolution": 129, "size": [24, 4, 24], "layers": [{"asset": "Yellow"}],
    "boxes": [{"min": [0, 0.4], "max": [24, 23.6], "height": 0.6, "noise": {"amplitude": 0.02, "wavelength": 6}},
              {"min": [10, 10], "max": [12, 12], "height": 0.2}],
    "minimum": 0.35}})");
  auto data = Assets::Load<TerrainData>("A");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->heightmapResolution(), 129);
  EXPECT_FLOAT_EQ(data->size().y, 4);
  ASSERT_EQ(data->terrainLayers().size(), 1u);
  EXPECT_FLOAT_EQ(data->terrainLayers()[0]->diffuseColor.g, 0.84f);
  // The result is indexed by row first, [z][x].
  auto h = data->GetHeights(0, 0, 129, 129);
  float low = 1, high = 0;
  bool rippled = false;
  for (int z = 0; z < 129; ++z)
    for (int x = 0; x < 129; ++x) {
      const float v = h[z][x];
      ASSERT_TRUE(v == 0 || v >= 0.35f) << x << "," << z;
      // Samples of the low box sit exactly at 0.35 and are left out, so low and high measure only
      // the noisy box: 0.6 plus or minus 0.02.
      if (v > 0.35f) {
        low = std::min(low, v);
        high = std::max(high, v);
        rippled = rippled || v != 0.6f;
      }
    }
  EXPECT_GE(low, 0.58f);
  EXPECT_LE(high, 0.62f);
  // Also guards the two bounds above: if no sample had exceeded 0.35, low would still be 1 and
  // high 0, and both would pass.
  EXPECT_TRUE(rippled);
  // Samples are 24 / 128 = 0.1875 apart: rows 0..2 lie before z 0.4, row 3 inside; the edge
  // drops to 0 within one sample.
  EXPECT_EQ(h[2][64], 0.0f);
  EXPECT_GT(h[3][64], 0.5f);
  EXPECT_EQ(h[128][64], 0.0f);
  // Sample 58 lies at 58 * 0.1875 = 10.875, inside the second box on both axes. The later box
  // replaces the 0.6 with 0.2, and only then does the minimum lift it to 0.35.
  EXPECT_FLOAT_EQ(h[58][58], 0.35f) << "the low box is raised to the minimum";
}

TEST_F(TerrainRecipeTest, BadRecipesNameTheMemberAndTheField) {
  testing_support::TempContentDir pack;
  pack.Write("catalog.json", R"({"T": {"type": "TerrainData", "file": "terrains.json#T"}})");
  // In the first case 100 fails because 99 is no power of two, while 129 is 2^7 + 1.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"resolution": 100, "size": [24, 4, 24]})", "terrains.json: T: resolution: must be 2^n + 1 between 3 and 4097"},
      {R"({"resolution": 129, "size": [24, 0, 24]})", "terrains.json: T: size: every component must be finite and above 0"},
      {R"({"resolution": 129, "size": [24, 4, 24], "boxes": [{"min": [0, 0], "max": [1, 1], "height": 2}]})",
       "terrains.json: T: boxes[0]: height: must be 0 to 1 (a fraction of size.y)"},
      {R"({"resolution": 129, "size": [24, 4, 24], "boxes": [{"min": [0, 0], "max": [1, 1], "height": 0.5,
           "noise": {"amplitude": 0.1, "wavelength": 0}}]})",
       "terrains.json: T: boxes[0].noise: wavelength: must be above 0"},
      {R"({"resolution": 129, "size": [24, 4, 24], "layers": [{"asset": "Nothing"}]})",
       "terrains.json: T: layers[0]: missing asset \"Nothing\""},
  };
  for (const auto& [text, message] : cases) {
    pack.Write("terrains.json", std::string(R"({"T": )") + text + "}");
    // The recipe changes under the same asset name, so the assets are reset before each load to
    // have the new text read.
    Assets::Reset();
    try {
      Assets::Load<TerrainData>("T");
      // Reached only if the load didn't throw; a non-fatal failure lets the remaining cases run.
      ADD_FAILURE() << text;
    } catch (const ContentError& e) {
      // The std::string makes this compare characters; two plain char pointers would be compared
      // by address.
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  log().Clear();
}

}  // namespace
