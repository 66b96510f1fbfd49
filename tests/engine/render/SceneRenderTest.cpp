// Offscreen render tests: a frame is stepped, then the screen target is read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Array2D.h"
#include "engine/imgui/GUI.h"
#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/GpuContext.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Gives a test a small 64 by 64 screen on the shared GPU device and helpers that build cameras and
// meshes. Pixel reads count y upwards from the bottom row, so (1, 1) is near the lower-left
// corner.
class SceneRender : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    device_ = testing_support::SharedGpuDevice();
    // GTEST_SKIP returns from SetUp and keeps the test body from running, but TearDown still runs,
    // so TearDown must cope with a null device_.
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    // The device and the screen size are global, so they are set before the render system is asked
    // for, and TearDown puts both back for later tests.
    RenderSystem::SetDefaultDevice(device_);
    Screen::set_size(64, 64);
    world().MakeCurrent();
    world().GetSystem<RenderSystem>();
  }
  void TearDown() override {
    RenderSystem::SetDefaultDevice(nullptr);
    Screen::set_size(540, 960);
  }

  Ref<Camera> NewCamera(const Vector3& position, const Vector3& euler, const Color& clear) {
    auto cam = NewComponent<Camera>("Camera");
    cam->transform()->set_position(position);
    cam->transform()->set_eulerAngles(euler);
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(clear);
    return cam;
  }

  // The build function fills the mesh before it is attached. The colour goes to the property
  // called colorName, which has to match the shader: "_Color" suits most callers here, while the
  // additive particle shader takes "_TintColor".
  Ref<MeshRenderer> NewMesh(void (*build)(Mesh&), const char* shader, const Color& color, const char* colorName = "_Color") {
    auto go = NewObject("Mesh");
    auto mesh = NewAsset<Mesh>();
    build(*mesh);
    go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    auto mr = go->AddComponent<MeshRenderer>();
    auto mat = NewAsset<Material>(Shader::Find(shader));
    mat->SetColor(colorName, color);
    mr->set_sharedMaterial(mat);
    return mr;
  }

  Color32 Px(int x, int y) {
    Color32 c;
    EXPECT_TRUE(device_->ReadPixels(0, x, y, 1, 1, &c));
    return c;
  }
  // Reads the whole screen in one call, row by row, so pixel (x, y) is at index y * 64 + x.
  std::vector<Color32> Frame() {
    std::vector<Color32> px(64 * 64);
    EXPECT_TRUE(device_->ReadPixels(0, 0, 0, 64, 64, px.data()));
    return px;
  }

  RenderDevice* device_ = nullptr;
};

void Cube(Mesh& m) { MeshPrimitives::Box(m); }
void Quad(Mesh& m) { MeshPrimitives::Quad(m, 1, 1); }

int Luma(Color32 c) { return c.r + c.g + c.b; }

}  // namespace

TEST_F(SceneRender, LitCubeOnClearColour) {
  NewCamera({0, 0, -3}, {0, 0, 0}, Color(0.1f, 0.2f, 0.3f, 1));
  auto cube = NewMesh(Cube, "Standard", Color(1, 0, 0, 1));
  cube->transform()->set_eulerAngles({-25, 35, 0});
  Step();
  Color32 corner = Px(1, 1);
  // Channels are scaled by 255: 0.1 gives 25.5, 0.2 gives 51 and 0.3 gives 76.5. The tolerance of
  // 1 lets a device round the halves either way.
  EXPECT_NEAR(corner.r, 26, 1);
  EXPECT_NEAR(corner.g, 51, 1);
  EXPECT_NEAR(corner.b, 77, 1);
  // The cube is red, and its faces are lit differently (front faces survive culling, so
  // the top faces the light).
  int lowest = 255, highest = 0, red = 0;
  for (Color32 c : Frame()) {
    // Green tells the two apart: the background has 51, and a pure red cube under the light keeps
    // 0. A pixel that mixed the two would fail the check below.
    if (c.g == 51) continue;  // background
    ++red;
    EXPECT_EQ(c.g, 0);
    lowest = std::min<int>(lowest, c.r);
    highest = std::max<int>(highest, c.r);
  }
  EXPECT_GT(red, 300);
  // Faces at different angles to the light must differ in red; an unlit or evenly lit cube would
  // give a spread near 0.
  EXPECT_GT(highest - lowest, 40);
}

TEST_F(SceneRender, CamerasKeepDepthOrderViewportAndCullingMask) {
  NewCamera({0, 0, -3}, {0, 0, 0}, Color(0, 0, 0, 1));
  auto cube = NewMesh(Cube, "Unlit/Color", Color(1, 1, 1, 1));
  cube->gameObject()->set_layer(5);
  // Drawn after the first (higher depth) into the lower-left quarter, without layer 5.
  auto inset = NewCamera({0, 0, -3}, {0, 0, 0}, Color(0, 1, 0, 1));
  inset->set_depth(1);
  inset->set_rect(Rect(0, 0, 0.5f, 0.5f));
  // Clears only bit 5 of the mask, the layer the cube was moved to above, so the inset still draws
  // the other layers.
  inset->set_cullingMask(~(1 << 5));
  Step();
  EXPECT_EQ(Px(40, 40).r, 255);  // the cube, from the first camera
  EXPECT_EQ(Px(60, 60).r, 0);
  // In the full-screen picture (30, 30) lies on the white cube, as the last check of this test
  // shows, so pure green here means the inset cleared over it. The inset spans pixels 0 to 31 on
  // both axes.
  Color32 q = Px(30, 30);        // inside the inset: its clear colour, no cube
  EXPECT_EQ(q.g, 255);
  EXPECT_EQ(q.r, 0);
  // With depth order swapped, the full-screen camera clears over the inset.
  inset->set_depth(-1);
  Step();
  EXPECT_EQ(Px(30, 30).r, 255);
}

TEST_F(SceneRender, AdditiveMaterialBrightensWhatIsBehind) {
  NewCamera({0, 0, -3}, {0, 0, 0}, Color(0.4f, 0.4f, 0.4f, 1));
  auto quad = NewMesh(Quad, "Particles/Additive", Color(0.1f, 0.1f, 0.1f, 1), "_TintColor");
  quad->transform()->set_eulerAngles({0, 180, 0});  // face the camera
  Step();
  Color32 c = Px(32, 32);
  // The background is 0.4 * 255 = 102 and the tint 0.1 * 255 = 25.5, which the shader doubles to
  // 51, giving 153.
  EXPECT_NEAR(c.r, 102 + 51, 3);  // twice the tint added
  EXPECT_NEAR(Px(1, 1).r, 102, 1);
}

TEST_F(SceneRender, TerrainChangesOnlyAroundTheDugCells) {
  auto data = TerrainData::Create();
  data->set_heightmapResolution(33);
  // 33 samples make 32 cells over 10 world units, so neighbouring samples are 0.3125 apart and
  // sample 12 lies at 3.75.
  data->set_size({10, 2, 10});
  Array2D<float> flat(33, 33, 0.5f);
  data->SetHeights(0, 0, flat);
  NewObject("Terrain")->AddComponent<Terrain>()->set_terrainData(data);
  auto cam = NewCamera({5, 10, 5}, {90, 0, 0}, Color(0, 0, 0, 1));
  // Looking straight down from the middle with a half-height of 5, the view covers exactly the 10
  // by 10 terrain, at 6.4 pixels per world unit.
  cam->set_orthographic(true);
  cam->set_orthographicSize(5);
  Step();
  auto before = Frame();
  Array2D<float> hole(4, 4, 0.1f);
  data->SetHeights(12, 12, hole);  // samples 12..15: world 3.75..4.69
  Step();
  auto after = Frame();
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Color32 a = before[y * 64 + x], b = after[y * 64 + x];
      // Comparing the two frames pixel by pixel removes any need to know the terrain's actual
      // shade; only a difference counts.
      if (Luma(a) == Luma(b)) continue;
      // Normals move at samples 11..16, so triangles over samples 10..17 change shade:
      // world 3.1..5.3, pixels 20..34.
      if (x >= 19 && x <= 35 && y >= 19 && y <= 35) ++changedInside;
      else ++changedOutside;
    }
  }
  EXPECT_GT(changedInside, 20);
  EXPECT_EQ(changedOutside, 0);
}

namespace {
// Darkens the upper half of the screen. GUI rectangles measure y from the top, so rows 0 to 32
// here are read back as y 32 to 63.
struct Cover : MonoBehaviour {
  Ref<Texture2D> white;
  void OnGUI() override {
    GUI::set_color(Color(0, 0, 0, 0.5f));
    GUI::DrawTexture(Rect(0, 0, 64, 32), white);  // the top half
    // The GUI colour is shared state, so it goes back to white to keep the tint off whatever is
    // drawn next.
    GUI::set_color(Color::white);
  }
};

// Passes the camera's picture through a material on its way to the destination.
struct HalfTone : MonoBehaviour {
  Ref<Material> material;
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
    Graphics::Blit(Ref<Texture>(&source), destination, material);
  }
};
// Has no OnRenderImage. It sits on the camera ahead of HalfTone to show that such a component does
// not get in the way of the effect.
struct NotAnEffect : MonoBehaviour {};
}  // namespace

TEST_F(SceneRender, ImmediateModeCoverAtHalfAlphaHalvesTheScene) {
  NewCamera({0, 0, -3}, {0, 0, 0}, Color(0.8f, 0.6f, 0.4f, 1));
  auto tex = NewAsset<Texture2D>(2, 2);
  for (int i = 0; i < 4; ++i) tex->SetPixel(i % 2, i / 2, Color::white);
  tex->Apply();
  NewComponent<Cover>()->white = tex;
  Step();
  Color32 covered = Px(10, 50), open = Px(10, 10);
  // Black at alpha 0.5 leaves half of what is below it: red 0.8 * 255 = 204 becomes 102.
  EXPECT_NEAR(covered.r, open.r / 2, 1);
  EXPECT_NEAR(covered.g, open.g / 2, 1);
  EXPECT_NEAR(covered.b, open.b / 2, 1);
  EXPECT_EQ(open.r, 204);
}

TEST_F(SceneRender, ImageEffectsRenderTexturesAndScreenshots) {
  auto cam = NewCamera({0, 0, -3}, {0, 0, 0}, Color(1, 0.5f, 0, 1));
  cam->gameObject()->AddComponent<NotAnEffect>();
  auto mat = NewAsset<Material>(Shader::Find("Unlit/Texture"));
  // The effect multiplies by 0.5, so the clear colour (1, 0.5, 0) should end up near (128, 64, 0).
  mat->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
  cam->gameObject()->AddComponent<HalfTone>()->material = mat;
  // A second camera draws into a render texture; ReadPixels reads it back.
  auto rt = NewAsset<RenderTexture>(16, 16, 24);
  auto rtCam = NewCamera({0, 0, -3}, {0, 0, 0}, Color(0, 0, 1, 1));
  rtCam->set_targetTexture(rt);
  // The lower depth makes this camera draw before the main one. It carries no effect, so its blue
  // must come out at full strength.
  rtCam->set_depth(-5);
  // Named per process: the cases run side by side.
  auto shot = std::filesystem::temp_directory_path() / ("sandgame-render-" + std::to_string(::getpid()) + ".png");
  // The request only takes hold when the frame is rendered, so it has to come before Step.
  world().GetSystem<RenderSystem>().RequestScreenshot(shot.string());
  Step();
  Color32 c = Px(32, 32);
  EXPECT_NEAR(c.r, 128, 2);  // the effect halved the picture
  EXPECT_NEAR(c.g, 64, 2);
  // ReadPixels takes its source from the active render texture. That is global state, so it is set
  // just for the read and cleared right after.
  RenderTexture::set_active(rt);
  Texture2D read(16, 16);
  read.ReadPixels(Rect(0, 0, 16, 16), 0, 0);
  RenderTexture::set_active({});
  EXPECT_NEAR(read.GetPixel(8, 8).b, 1.0f, 0.01f);
  EXPECT_NEAR(read.GetPixel(8, 8).r, 0.0f, 0.01f);
  // The screenshot is the finished frame as PNG.
  Texture2D png(1, 1);
  ASSERT_TRUE(png.LoadImage(File::ReadAllBytes(shot.string())));
  EXPECT_EQ(png.width(), 64);
  EXPECT_EQ(png.height(), 64);
  // Red near 0.5 rather than 1 shows that the file was taken after the image effect ran.
  EXPECT_NEAR(png.GetPixel(5, 60).r, 128.0f / 255, 0.02f);
  std::filesystem::remove(shot);
  EXPECT_TRUE(Errors().empty());
}
