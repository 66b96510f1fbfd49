// Kinds of drawn things and their collectors, on the null device: a kind owned by a module
// above render is drawn whichever of its objects and the render system came first, and a
// renderer type that nothing draws is reported instead of vanishing.
#include "engine/src/render/DrawCollector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Array2D.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/screen/Screen.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class DrawCollectorTest : public testing_support::HeadlessWorld {
 protected:
  DrawCollectorTest() {
    Screen::ResetToDefaults();
    Screen::set_size(64, 64);
    world().MakeCurrent();
  }
  ~DrawCollectorTest() override { Screen::ResetToDefaults(); }

  void NewCameraLookingDown() {
    auto cam = NewComponent<Camera>("Camera");
    cam->transform()->set_position({5, 10, 5});
    cam->transform()->set_eulerAngles({90, 0, 0});
  }
  int DrawsLastFrame() { return world().GetSystem<RenderSystem>().device().stats().draws; }
};

// A renderer kind no module registered a collector for.
class StrayRenderer : public Renderer {};

}  // namespace

TEST_F(DrawCollectorTest, ATerrainEnabledBeforeTheRenderSystemExistsIsDrawn) {
  auto data = TerrainData::Create();
  data->set_heightmapResolution(33);
  data->set_size({10, 2, 10});
  data->SetHeights(0, 0, Array2D<float>(33, 33, 0.5f));
  auto terrain = NewObject("Terrain")->AddComponent<Terrain>();
  terrain->set_terrainData(data);
  NewCameraLookingDown();
  ASSERT_EQ(world().FindSystem<RenderSystem>(), nullptr);
  world().GetSystem<RenderSystem>();
  Step();
  EXPECT_EQ(DrawsLastFrame(), 1);  // one chunk at this size
  terrain->set_enabled(false);
  Step();
  EXPECT_EQ(DrawsLastFrame(), 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DrawCollectorTest, ARendererTypeThatNothingDrawsIsReportedOnce) {
  world().GetSystem<RenderSystem>();
  NewCameraLookingDown();
  NewComponent<StrayRenderer>("Stray");
  NewComponent<StrayRenderer>("Stray too");
  Steps(3);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nothing draws"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("StrayRenderer"), std::string::npos) << errors[0];
}
