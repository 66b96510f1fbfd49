// Offscreen UI drawing: canvases over a black screen, read back pixel by pixel.
#include <gtest/gtest.h>

#include <functional>

#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "engine/src/render/DrawCollectorSet.h"
#include "engine/src/ui/CanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextWorld.h"
#include "engine/ui/Text.h"
#include "tests/support/GpuContext.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class CanvasRender : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    device_ = testing_support::SharedGpuDevice();
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    RenderSystem::SetDefaultDevice(device_);
    Screen::ResetToDefaults();
    Resize(64, 64);
    world().MakeCurrent();
    world().GetSystem<RenderSystem>();
    canvas_ = NewComponent<Canvas>("Canvas");
  }
  void TearDown() override {
    RenderSystem::SetDefaultDevice(nullptr);
    Screen::ResetToDefaults();
  }
  void Resize(int w, int h) {
    w_ = w;
    h_ = h;
    Screen::set_size(w, h);
  }

  // A rectangle placed by its lower-left corner in its parent's lower-left space.
  template <class T = Image>
  Ref<T> Rect_(const Ref<Transform>& parent, float x, float y, float w, float h, const char* name = "Rect") {
    auto go = NewObject(name);
    go->transform()->SetParent(parent, false);
    auto c = go->template AddComponent<T>();
    auto rt = go->transform().template As<RectTransform>();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({w, h});
    rt->set_anchoredPosition({x, y});
    return c;
  }
  template <class T = Image>
  Ref<T> Rect_(float x, float y, float w, float h) {
    return Rect_<T>(canvas_->transform(), x, y, w, h);
  }

  std::vector<Color32> Frame() {
    std::vector<Color32> px(std::size_t(w_) * h_);
    EXPECT_TRUE(device_->ReadPixels(0, 0, 0, w_, h_, px.data()));
    return px;
  }
  Color32 Px(int x, int y) {
    Color32 c;
    EXPECT_TRUE(device_->ReadPixels(0, x, y, 1, 1, &c));
    return c;
  }
  // Pixels of the frame that pass the test.
  int Count(const std::function<bool(Color32)>& test) {
    int n = 0;
    for (Color32 c : Frame()) n += test(c) ? 1 : 0;
    return n;
  }
  static bool Lit(Color32 c) { return c.r + c.g + c.b > 0; }

  // A w x h texture: a one-texel-wide frame of `edge` around `inside` (point sampled), in a sprite with that border.
  Ref<Sprite> FramedSprite(int w, int h, int border, Color edge, Color inside) {
    auto tex = NewAsset<Texture2D>(w, h);
    tex->set_filterMode(FilterMode::Point);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool in = x >= border && y >= border && x < w - border && y < h - border;
        tex->SetPixel(x, y, in ? inside : edge);
      }
    tex->Apply();
    const float b = static_cast<float>(border);
    return Sprite::Create(tex, Rect(0, 0, float(w), float(h)), {0.5f, 0.5f}, 100, 0, SpriteMeshType::FullRect,
                          Vector4(b, b, b, b));
  }

  RenderDevice* device_ = nullptr;
  Ref<Canvas> canvas_;
  int w_ = 64, h_ = 64;
};

TEST_F(CanvasRender, TextDrawsGlyphPixelsInsideItsRectangleOnly) {
  Resize(128, 64);
  auto text = Rect_<Text>(10, 12, 100, 36);
  text->set_text("Sand <b>dig</b> 1234 and much more text that is cut off");
  text->set_fontSize(16);
  text->set_color(Color::white);
  Step();
  int inside = 0, outside = 0;
  const auto px = Frame();
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!Lit(px[y * w_ + x])) continue;
      (x >= 10 && x < 110 && y >= 12 && y < 48 ? inside : outside)++;
    }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);

  // Rich text: a coloured run draws in its colour, the rest in the text's.
  auto rich = Rect_<RichText>(10, 12, 100, 36);
  text->gameObject()->SetActive(false);
  rich->set_fontSize(20);
  rich->set_text("<color=#FF0000>RED</color> ok");
  Step();
  EXPECT_GT(Count([](Color32 c) { return c.r > 200 && c.g < 40; }), 20);
  EXPECT_GT(Count([](Color32 c) { return c.r > 200 && c.g > 200; }), 20);
}

TEST_F(CanvasRender, TextLayoutIsKeptUntilTheTextChanges) {
  auto text = Rect_<RichText>(0, 0, 64, 64);
  text->set_text("12");
  CanvasRenderer& canvases = world().GetSystem<RenderSystem>().collectors().Get<CanvasRenderer>();
  Steps(3);
  const long long made = canvases.layoutsMade();
  Steps(3);
  EXPECT_EQ(canvases.layoutsMade(), made);
  text->set_text("13");
  Step();
  EXPECT_EQ(canvases.layoutsMade(), made + 1);
}

TEST_F(CanvasRender, SlicedImageKeepsItsBordersAtTwoSizes) {
  // A 16 x 16 sprite with 4-texel red borders around green: the borders stay 4 pixels.
  auto sprite = FramedSprite(16, 16, 4, Color(1, 0, 0, 1), Color(0, 1, 0, 1));
  auto img = Rect_(8, 8, 40, 40);
  img->set_sprite(sprite);
  img->set_type(Image::Type::Sliced);
  for (Vector2 size : {Vector2(40, 40), Vector2(52, 20)}) {
    img->rectTransform()->set_sizeDelta(size);
    Step();
    const int x0 = 8, y0 = 8, x1 = 8 + int(size.x) - 1, y1 = 8 + int(size.y) - 1;
    const int my = (y0 + y1) / 2, mx = (x0 + x1) / 2;
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(Px(x0 + d, my).r, 255) << size.x << " left border at " << d;
      EXPECT_EQ(Px(x1 - d, my).r, 255) << size.x << " right border at " << d;
      EXPECT_EQ(Px(mx, y0 + d).r, 255) << size.x << " bottom border at " << d;
      EXPECT_EQ(Px(mx, y1 - d).r, 255) << size.x << " top border at " << d;
    }
    EXPECT_EQ(Px(x0 + 4, my).g, 255) << "the centre starts past the border";
    EXPECT_EQ(Px(x1 - 4, my).g, 255);
    EXPECT_EQ(Px(mx, y1 - 4).g, 255);
    EXPECT_FALSE(Lit(Px(x1 + 1, my)));
  }
  // Without fillCenter only the frame is drawn; in a rectangle smaller than the borders
  // they shrink together.
  img->set_fillCenter(false);
  img->rectTransform()->set_sizeDelta({40, 40});
  Step();
  EXPECT_FALSE(Lit(Px(28, 28)));
  img->set_fillCenter(true);
  img->rectTransform()->set_sizeDelta({6, 6});
  Step();
  EXPECT_EQ(Count(Lit), 36);
  EXPECT_EQ(Count([](Color32 c) { return c.g > 0; }), 0);
}

TEST_F(CanvasRender, FilledImageAtHalfFillsHalf) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    int x0, y0, x1, y1;  // a pixel block that must be filled (rectangle-relative)
  };
  // The image covers 48 x 32 pixels at (8, 16).
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, true, 0, 0, 23, 31},   // the left half
      {Image::FillMethod::Horizontal, 1, true, 24, 0, 47, 31},  // the right half
      {Image::FillMethod::Vertical, 0, true, 0, 0, 47, 15},     // the bottom half
      {Image::FillMethod::Vertical, 1, true, 0, 16, 47, 31},    // the top half
      {Image::FillMethod::Radial90, 0, true, 0, 20, 3, 31},     // from the left edge to the diagonal
      {Image::FillMethod::Radial180, 0, true, 0, 2, 23, 5},     // the left half, from the bottom middle
      {Image::FillMethod::Radial360, 0, true, 0, 0, 23, 31},    // clockwise from the bottom: the left half
      {Image::FillMethod::Radial360, 0, false, 24, 0, 47, 31},  // the other way: the right half
  };
  auto img = Rect_(8, 16, 48, 32);
  img->set_type(Image::Type::Filled);
  for (const Case& c : cases) {
    img->set_fillMethod(c.method);
    img->set_fillOrigin(c.origin);
    img->set_fillClockwise(c.clockwise);
    img->set_fillAmount(0.5f);
    Step();
    const int filled = Count(Lit);
    EXPECT_NEAR(filled, 48 * 32 / 2, 48) << "method " << int(c.method) << " origin " << c.origin;
    for (int y = c.y0; y <= c.y1; y += 3)
      for (int x = c.x0; x <= c.x1; x += 3) ASSERT_TRUE(Lit(Px(8 + x, 16 + y))) << int(c.method) << " at " << x << "," << y;
  }
  img->set_fillMethod(Image::FillMethod::Radial360);
  img->set_fillAmount(1);
  Step();
  EXPECT_EQ(Count(Lit), 48 * 32);
  img->set_fillAmount(0.25f);
  Step();
  EXPECT_NEAR(Count(Lit), 48 * 32 / 4, 40);
  img->set_fillAmount(0);
  Step();
  EXPECT_EQ(Count(Lit), 0);
}

TEST_F(CanvasRender, CanvasGroupAlphaMultipliesDownTheTree) {
  auto outer = Rect_(0, 0, 64, 64);
  outer->set_color(Color(0, 0, 0, 0));  // a holder that draws nothing
  auto group = outer->gameObject()->AddComponent<CanvasGroup>();
  group->set_alpha(0.5f);
  auto a = Rect_(outer->transform(), 0, 0, 16, 16);  // under one group
  auto holder = Rect_(outer->transform(), 32, 0, 32, 32);
  holder->set_color(Color(0, 0, 0, 0));
  auto inner = holder->gameObject()->AddComponent<CanvasGroup>();
  inner->set_alpha(0.5f);
  auto b = Rect_(holder->transform(), 0, 0, 16, 16);  // under both
  Step();
  EXPECT_NEAR(Px(8, 8).r, 128, 1);
  EXPECT_NEAR(Px(40, 8).r, 64, 1);
  // A group that ignores its parents takes only its own alpha.
  inner->set_ignoreParentGroups(true);
  Step();
  EXPECT_NEAR(Px(40, 8).r, 128, 1);
  // Tint multiplies the colour without replacing it.
  a->set_color(Color(1, 0.5f, 1, 1));
  a->SetTintColor(Color(0.5f, 1, 1, 1));
  Step();
  EXPECT_NEAR(Px(8, 8).r, 64, 1);
  EXPECT_NEAR(Px(8, 8).g, 64, 1);
  group->set_alpha(0);
  Step();
  EXPECT_FALSE(Lit(Px(8, 8)));
  EXPECT_FALSE(Lit(Px(40, 8))) << "a group ignoring its parents still sits under a hidden one";
  (void)b;
}

TEST_F(CanvasRender, LaterSiblingsAndHigherSortingOrdersDrawOnTop) {
  auto red = Rect_(0, 0, 32, 32);
  red->set_color(Color(1, 0, 0, 1));
  auto green = Rect_(16, 16, 32, 32);
  green->set_color(Color(0, 1, 0, 1));
  auto second = NewComponent<Canvas>("Second");
  auto blue = Rect_(second->transform(), 0, 40, 24, 24);
  blue->set_color(Color(0, 0, 1, 1));
  auto white = Rect_(0, 40, 24, 24);
  Step();
  EXPECT_EQ(Px(20, 20).g, 255);  // the later sibling
  EXPECT_EQ(Px(20, 20).r, 0);
  EXPECT_EQ(Px(10, 50).b, 255);  // the later canvas
  EXPECT_EQ(Px(10, 50).r, 0);
  canvas_->set_sortingOrder(1);
  Step();
  EXPECT_EQ(Px(10, 50).r, 255) << "a higher sorting order draws last";
  green->transform()->SetAsFirstSibling();
  Step();
  EXPECT_EQ(Px(20, 20).r, 255);
  (void)white;
}

TEST_F(CanvasRender, MasksClipWhatIsUnderThemAndNest) {
  auto maskImg = Rect_(8, 8, 32, 32);
  maskImg->set_color(Color(0, 0, 1, 1));
  auto mask = maskImg->gameObject()->AddComponent<Mask>();
  auto child = Rect_(maskImg->transform(), 16, 16, 40, 40);  // reaches past the mask
  child->set_color(Color(1, 0, 0, 1));
  auto outside = Rect_(48, 48, 8, 8);  // not under the mask
  Step();
  EXPECT_EQ(Px(30, 30).r, 255);  // child inside the mask
  EXPECT_FALSE(Lit(Px(44, 44))) << "child clipped outside the mask";
  EXPECT_EQ(Px(10, 10).b, 255);  // the mask graphic shows
  EXPECT_EQ(Px(50, 50).r, 255) << "later objects are not clipped";
  // A mask inside a mask clips to both.
  auto innerMask = Rect_(maskImg->transform(), 20, 0, 30, 12);
  innerMask->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(false);
  auto deep = Rect_(innerMask->transform(), -30, 0, 80, 12);
  deep->set_color(Color(0, 1, 0, 1));
  mask->set_showMaskGraphic(false);
  Step();
  EXPECT_FALSE(Lit(Px(10, 10))) << "a hidden mask graphic still clips";
  EXPECT_EQ(Px(34, 12).g, 255);  // inside both
  EXPECT_FALSE(Px(20, 12).g > 0) << "outside the inner mask";
  EXPECT_FALSE(Lit(Px(44, 12))) << "outside the outer mask";
  // Nothing is left in the stencil: the next frame draws unclipped outside.
  EXPECT_EQ(Px(50, 50).r, 255);
  (void)outside;
}

struct BadMesh : Graphic {
  void OnPopulateMesh(VertexHelper& vh) override {
    vh.Clear();
    vh.AddTriangle(0, 1, 2);  // no vertices: throws
  }
};

}  // namespace

ENGINE_TYPE(BadMesh) { t.Base<Graphic>(); }

namespace {

TEST_F(CanvasRender, AGraphicWhoseMeshThrowsIsLeftOutAlone) {
  Rect_<BadMesh>(0, 0, 32, 32);
  Rect_(32, 0, 32, 32);
  Step();
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Count(Lit), 32 * 32);
}

TEST_F(CanvasRender, ScalerScalesTheCanvasToTheScreen) {
  auto scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
  scaler->set_referenceResolution({32, 32});
  Rect_(0, 0, 16, 8);  // a quarter of the width: 32 x 16 pixels
  Step();
  EXPECT_EQ(Count(Lit), 32 * 16);
  EXPECT_TRUE(Lit(Px(31, 15)));
  EXPECT_FALSE(Lit(Px(32, 15)));
}

TEST_F(CanvasRender, ALowerResolutionRendersTheFrameAtThatSize) {
  Rect_(0, 0, 16, 16);
  Screen::SetResolution(32, 24);
  Step();
  Step();
  EXPECT_EQ(device_->screenWidth(), 32);
  EXPECT_EQ(device_->screenHeight(), 24);
  w_ = 32;
  h_ = 24;
  EXPECT_EQ(Count(Lit), 16 * 16);
  EXPECT_EQ(canvas_->rectTransform()->rect().width, 32) << "the canvas follows the render size";
}

TEST_F(CanvasRender, RawImageShowsItsUVRectAndImageItsSprite) {
  auto tex = NewAsset<Texture2D>(2, 1);
  tex->set_filterMode(FilterMode::Point);
  tex->SetPixel(0, 0, Color(1, 0, 0, 1));
  tex->SetPixel(1, 0, Color(0, 1, 0, 1));
  tex->Apply();
  auto raw = Rect_<RawImage>(0, 0, 32, 32);
  raw->set_texture(tex);
  raw->set_uvRect(Rect(0.5f, 0, 0.5f, 1));  // the green half only
  auto img = Rect_(32, 0, 32, 32);
  img->set_sprite(Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}));  // the red texel
  Step();
  EXPECT_EQ(Count([](Color32 c) { return c.g == 255 && c.r == 0; }), 32 * 32);
  EXPECT_EQ(Count([](Color32 c) { return c.r == 255 && c.g == 0; }), 32 * 32);
}

TEST_F(CanvasRender, CameraAndWorldCanvasesDrawInTheirCamerasPass) {
  auto cam = NewComponent<Camera>("Camera");
  cam->transform()->set_position({0, 0, -10});
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  // The camera canvas fills the camera's view; its image covers the left half.
  canvas_->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas_->set_worldCamera(cam);
  canvas_->set_planeDistance(5);
  auto half = Rect_(0, 0, 32, 64);
  half->set_color(Color(0, 0, 1, 1));
  // A world canvas 12 units wide 18 units in front of the camera: 36 pixels wide.
  auto world = NewComponent<Canvas>("World");
  world->set_renderMode(RenderMode::WorldSpace);
  auto wrt = world->rectTransform();
  wrt->set_sizeDelta({12, 12});
  wrt->set_position({0, 0, 8});
  Rect_(world->transform(), 0, 0, 12, 12)->set_color(Color(1, 0, 0, 1));
  Step();
  EXPECT_EQ(Px(10, 32).b, 255);
  EXPECT_EQ(Px(50, 32).b, 0);
  EXPECT_EQ(Px(40, 32).r, 255) << "the world canvas, seen through the camera";
  // Another camera's canvas is not drawn by this one.
  auto other = NewComponent<Camera>("Other");
  other->set_enabled(false);
  canvas_->set_worldCamera(other);
  Step();
  EXPECT_EQ(Px(10, 32).b, 0);
  EXPECT_EQ(Px(40, 32).r, 255);
}

TEST_F(CanvasRender, WorldTextDrawsInTheCameraPass) {
  canvas_->gameObject()->SetActive(false);
  auto cam = NewComponent<Camera>("Camera");
  cam->transform()->set_position({0, 0, -10});
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  auto text = NewComponent<RichTextWorld>("Label");
  auto rt = text->transform().As<RectTransform>();
  rt->set_sizeDelta({6, 2});
  text->set_fontSize(10);  // one unit
  text->set_alignment(TextAnchor::MiddleCenter);
  text->set_text("HI");
  Step();
  const int lit = Count(Lit);
  EXPECT_GT(lit, 10);
  EXPECT_TRUE(Errors().empty());
  // Seen from behind it draws mirrored, turned to the camera it reads the same again.
  cam->transform()->set_position({0, 0, 10});
  cam->transform()->set_eulerAngles({0, 180, 0});
  text->set_faceCamera(true);
  Step();
  EXPECT_NEAR(Count(Lit), lit, lit / 5);
}

}  // namespace
