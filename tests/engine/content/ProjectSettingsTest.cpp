/*
 * Feeds JSON settings through ProjectSettings and reads the result back from the static accessors
 * of LayerMask, Physics, Time and Application. FromJson only parses and checks; nothing reaches
 * the engine until Apply runs. Applied settings are shared state that outlives the settings
 * object, so the fixture puts the defaults back after each test.
 */
#include "engine/content/ProjectSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

class ProjectSettingsTest : public testing_support::HeadlessWorld {
 protected:
  // Runs even when a fatal assertion ends the test body early, so one test's layers and timing
  // don't leak into the next. A derived destructor runs before its base's, so the HeadlessWorld
  // part is still alive here.
  ~ProjectSettingsTest() override { ProjectSettings::RestoreDefaults(); }
  // Returns the ContentError text for a settings document, without applying it. An accepted
  // document yields "no error", which then shows up as a mismatch in the caller; other exception
  // types pass through and fail the test.
  static std::string Error(const std::string& text) {
    try {
      ProjectSettings::FromJson(Json::parse(text), "settings.json");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(ProjectSettingsTest, AppliesLayersMatrixTimingAndPhysics) {
  // Apply overwrites the frame rate with 30, so the test keeps the previous value and sets it
  // again itself.
  const int fps = Application::targetFrameRate();
  ProjectSettings::FromJson(Json::parse(R"({
    "layers": {"Ground": 6, "Player": 8, "Magnet": 9, "Coin": 10},
    "collisionMatrix": {"Default": [], "Ground": ["Player"], "Player": ["Ground"], "Magnet": ["Coin"],
                        "Coin": ["Magnet"]},
    "fixedTimestep": 0.01, "maximumDeltaTime": 0.25, "gravity": [0, -5, 0], "queriesHitTriggers": false,
    "targetFrameRate": 30})"),
                            "settings.json")
      .Apply();
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 6);
  EXPECT_EQ(LayerMask::LayerToName(10), "Coin");
  // The accessor tells whether a pair is ignored, so false means the layers do collide. Ground (6)
  // and Player (8) list each other.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(6, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9)) << "both rows listed, neither names the other";
  // A layer meets itself only if its own row says so; Ground's row lists just Player.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 6));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 0)) << "an empty row meets nothing";
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 20)) << "a listed row decides its pairs with unlisted layers";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(20, 21)) << "unlisted layers keep meeting each other";
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Physics::gravity().y, -5.0f);
  EXPECT_FALSE(Physics::queriesHitTriggers());
  EXPECT_EQ(Application::targetFrameRate(), 30);
  Application::set_targetFrameRate(fps);

  ProjectSettings::RestoreDefaults();
  // The custom name is gone (-1), the built-in Water is still layer 4, and the pair 0 and 8, cut
  // off above by Default's empty row, collides again.
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
  EXPECT_TRUE(Physics::queriesHitTriggers());
}

TEST_F(ProjectSettingsTest, AMissingFileChangesNothing) {
  // A path that doesn't exist gives empty settings instead of an exception, and applying them
  // leaves the timestep and the matrix at their defaults.
  ProjectSettings s = ProjectSettings::Load("/nonexistent/settings.json");
  s.Apply();
  EXPECT_TRUE(s.layers.empty());
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
}

TEST_F(ProjectSettingsTest, ProblemsNameTheFileAndTheField) {
  // Each pair holds a document and its exact message: file, then member path, then reason. For a
  // duplicate layer number the later name, Sand, is blamed. When both layers have a row, the rows
  // must agree, so Ground listing Player against an empty Player row is an error.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"layers": {"Ground": 32}})", "settings.json: layers.Ground: layer numbers are 0 to 31"},
      {R"({"layers": {"Ground": 6, "Sand": 6}})", "settings.json: layers.Sand: layer 6 is already named \"Ground\""},
      {R"({"collisionMatrix": {"Lava": []}})", "settings.json: collisionMatrix.Lava: no layer is named \"Lava\""},
      {R"({"layers": {"Ground": 6}, "collisionMatrix": {"Ground": ["Player"]}})",
       "settings.json: collisionMatrix.Ground: no layer is named \"Player\""},
      {R"({"layers": {"Ground": 6, "Player": 8}, "collisionMatrix": {"Ground": ["Player"], "Player": []}})",
       "settings.json: collisionMatrix.Ground: lists \"Player\", whose row does not list it back"},
      {R"({"fixedTimestep": 0})", "settings.json: fixedTimestep: must be a positive number of seconds"},
      {R"({"gravity": [0, 1]})", "settings.json: gravity: expected 3 numbers, found 2"},
      {R"({"frameRate": 60})", "settings.json: unknown member \"frameRate\""},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(Error(text), message) << text;
}

}  // namespace
