// The alpha hit-test mask, the invisible raycast graphic, the scroll flag and the dialogs,
// through the event system's raycasts and injected pointer events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "pimzu/UI/GraphicCast.h"
#include "pimzu/UI/RaycastMask.h"
#include "pimzu/Utilities/DialogYesNo.h"
#include "pimzu/Utilities/PurchaseInfomationDialog.h"
#include "pimzu/Utilities/ScrollRectWrap.h"
#include "tests/engine/ui/UIFixture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// Each test places its graphic over a canvas-wide button called "Below". A point the graphic lets
// through therefore lands on that button, and belowClicks tells who took the tap.
class HitTestTest : public UIFixture {
 protected:
  HitTestTest() {
    es = MakeEventSystem();
    canvas = MakeCanvas();
    // Created first, so later siblings on the canvas lie above it and come earlier in the hit
    // list.
    below = MakeRect("Below", canvas->transform(), 0, 0, 1080, 1920);
    below->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++belowClicks; });
  }
  // The names hit at p, topmost first.
  std::vector<std::string> HitsAt(Vector2 p) {
    PointerEventData data(es);
    data.position = p;
    std::vector<RaycastResult> results;
    es->RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  // Needs at least one hit, because front() on an empty vector is undefined. "Below" provides it
  // for points inside its 1080 x 1920 area.
  bool Hits(Vector2 p) { return HitsAt(p).front() == "Masked"; }

  // A 16 x 4 texture, transparent but for the columns given, and
  // a masked image at (100, 100) showing the sprite rectangle (3, 0, 10, 4) with borders
  // of 4 texels left and right.
  Ref<Image> Masked(std::initializer_list<int> opaqueColumns, float width, Image::Type type) {
    // The columns are counted in the texture, not in the sprite, which begins at column 3. The
    // sprite covers columns 3 to 12: left border 3 to 6, middle 7 and 8, right border 9 to 12.
    texture = NewAsset<Texture2D>(16, 4);
    for (int x : opaqueColumns)
      for (int y = 0; y < 4; ++y) texture->SetPixel(x, y, Color(1, 1, 1, 1));
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect(3, 0, 10, 4), {0.5f, 0.5f}, 100, 0, SpriteMeshType::FullRect,
                                 Vector4(4, 0, 4, 0));
    auto image = MakeRect("Masked", canvas->transform(), 100, 100, width, 4);
    image->set_sprite(sprite);
    image->set_type(type);
    image->gameObject()->AddComponent<RaycastMask>();
    return image;
  }

  Ref<EventSystem> es;
  Ref<Canvas> canvas;
  Ref<Image> below;
  Ref<Texture2D> texture;
  int belowClicks = 0;
};

TEST_F(HitTestTest, TapsOnTransparentTexelsPassThroughToWhatLiesBelow) {
  // Column 0 lies outside the sprite and must never be sampled. At x = 105 the point is 5 units
  // in, or 2.5 texels, which gives column 3 + 2 = 5; at 107 it is 3.5 texels, which gives column
  // 6.
  Masked({0, 5}, 20, Image::Type::Simple);  // two units a texel: columns 3.. 12 over 100.. 120
  Step();
  EXPECT_TRUE(Hits({105, 102})) << "column 5: opaque";
  EXPECT_FALSE(Hits({107, 102})) << "column 6: transparent";
  Tap({107, 102});
  EXPECT_EQ(belowClicks, 1);
  Tap({105, 102});
  EXPECT_EQ(belowClicks, 1) << "the opaque texel takes the tap";
  EXPECT_EQ(HitsAt({300, 300}), std::vector<std::string>{"Below"}) << "outside the rectangle: no hit";
}

TEST_F(HitTestTest, AnAlphaOf1Over255Hits) {
  texture = NewAsset<Texture2D>(2, 1);
  // Black with the smallest 8-bit alpha against white with none: only the alpha decides, and the
  // colour has no say. Each texel spans 10 units, so 105 falls in the first and 115 in the second.
  texture->SetPixel(0, 0, Color(0, 0, 0, 1.0f / 255));
  texture->SetPixel(1, 0, Color(1, 1, 1, 0));
  texture->Apply();
  auto image = MakeRect("Masked", canvas->transform(), 100, 100, 20, 10);
  image->set_sprite(Sprite::Create(texture, Rect(0, 0, 2, 1), {0.5f, 0.5f}));
  image->gameObject()->AddComponent<RaycastMask>();
  Step();
  EXPECT_TRUE(Hits({105, 105}));
  EXPECT_FALSE(Hits({115, 105}));
}

TEST_F(HitTestTest, SlicedImagesMapTheirBordersOneUnitToOneTexel) {
  // Stretched to twice the sprite's width: the middle is stretched, the borders are not.
  Masked({6, 10}, 20, Image::Type::Sliced);
  Step();
  EXPECT_TRUE(Hits({103.5f, 102})) << "3 units inside the left edge: column 3 + 3";
  EXPECT_TRUE(Hits({117.5f, 102})) << "3 units inside the right edge: column 3 + 10 - 3";
  EXPECT_FALSE(Hits({102.5f, 102}));
  // The 12 units between the borders cover 2 texels. 110 is 6 units into them, or 1 texel, so it
  // maps to 3 + 4 + 1 = 8.
  EXPECT_FALSE(Hits({110, 102})) << "the middle: column 8";
}

TEST_F(HitTestTest, SimpleImagesStretchTheWholeSprite) {
  // Same columns and width as the sliced case, but every texel is now 2 units wide, so 103.5 moves
  // from column 6 to column 4 and no longer hits.
  Masked({6, 10}, 20, Image::Type::Simple);
  Step();
  EXPECT_FALSE(Hits({103.5f, 102})) << "column 3 + 1.75";
  EXPECT_TRUE(Hits({106.5f, 102})) << "column 3 + 3.25";
}

TEST_F(HitTestTest, AnUnreadableTextureLogsOnceThenTheRectangleDecides) {
  auto image = Masked({}, 20, Image::Type::Simple);  // fully transparent
  // The second argument drops the readable copy of the pixels. As the texture is fully
  // transparent, a hit from here on can only come from the rectangle.
  texture->Apply(false, true);
  Step();
  // This first query logs the error and removes the mask, yet it must still answer with a hit.
  // Later queries find no mask, which is why the error count stays at one.
  EXPECT_TRUE(Hits({105, 102}));
  EXPECT_TRUE(Hits({106, 102}));
  Tap({105, 102});
  EXPECT_EQ(belowClicks, 0) << "the rectangle takes the tap";
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0],
            "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write Enabled'");
  EXPECT_FALSE(image->GetComponent<RaycastMask>()) << "removed";
  EXPECT_TRUE(Hits({105, 102}));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(HitTestTest, DegenerateRectanglesAndPointsAnswerWithoutFailing) {
  // With every column opaque, whichever texel a point is clamped to gives the same answer, so the
  // loop can test odd input without working out columns.
  auto image = Masked({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 20, Image::Type::Sliced);
  Step();
  auto mask = image->GetComponent<RaycastMask>();
  const float nan = std::nanf("");
  // Zero size risks a division by zero, width 8 is used up by the two 4-unit borders and leaves no
  // middle, and 1e30 goes far beyond any integer texel index.
  for (Vector2 size : {Vector2{0, 0}, Vector2{8, 4}, Vector2{1e30f, 4}}) {
    image->rectTransform()->set_sizeDelta(size);
    // The mask is asked directly, since a raycast would discard points outside the rectangle
    // before they reached it.
    for (Vector2 p : {Vector2{100, 100}, Vector2{nan, nan}, Vector2{1e30f, -1e30f}})
      EXPECT_TRUE(mask->IsRaycastLocationValid(p, {}));  // every texel is opaque
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(HitTestTest, AnInvisibleGraphicDrawsNothingButCatchesTaps) {
  auto cast = MakeRect<GraphicCast>("Cast", canvas->transform(), 0, 0, 500, 500);
  Step();
  VertexHelper vh;
  cast->PopulateMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 0);
  EXPECT_EQ(vh.currentIndexCount(), 0);
  // The raycast reports both graphics, but a tap goes to the topmost only. "Below" is a sibling,
  // not a parent, so the tap does not pass on to it.
  EXPECT_EQ(HitsAt({100, 100}), (std::vector<std::string>{"Cast", "Below"}));
  Tap({100, 100});
  EXPECT_EQ(belowClicks, 0);
  Tap({600, 600});
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(HitTestTest, ScrollFlagIsSetOnlyWhileDragging) {
  auto view = MakeRect("View", canvas->transform(), 0, 0, 500, 500);
  auto scroll = view->gameObject()->AddComponent<ScrollRectWrap>();
  // Content three times as wide as the view leaves room to scroll left, which the position check
  // further down needs.
  scroll->set_content(MakeRect("Content", view->transform(), 0, 0, 1500, 500)->rectTransform());
  Step();
  Tap({250, 250});
  EXPECT_FALSE(scroll->IsScroll()) << "a tap is no drag";
  Press({250, 250});
  // 5 pixels from the press is too little to begin a drag; the next move, 30 pixels from it, is
  // enough.
  MoveTo({245, 250});
  EXPECT_FALSE(scroll->IsScroll()) << "under the drag threshold";
  MoveTo({220, 250});
  EXPECT_TRUE(scroll->IsScroll());
  MoveTo({150, 250});
  EXPECT_TRUE(scroll->IsScroll());
  EXPECT_LT(scroll->content()->anchoredPosition().x, 0) << "still the scroll view's own drag";
  Release({150, 250});
  EXPECT_FALSE(scroll->IsScroll());
}

TEST_F(HitTestTest, PurchaseInfomationShowsAnInactiveDialogWithTheNewTexts) {
  // The dialog is built inactive and names its two labels by path, so those references have to
  // resolve under an inactive parent.
  auto roots = ContentLoader::Build(world(), Json::parse(R"({"objects": [
    {"name": "Dialog", "active": false,
     "components": [{"type": "RectTransform"},
                    {"type": "PurchaseInfomationDialog", "titleText": "Dialog/Title",
                     "explanationText": "Dialog/Explanation"},
                    {"type": "DialogYesNo"}],
     "children": [{"name": "Title", "components": [{"type": "Text", "text": "old"}]},
                  {"name": "Explanation", "components": [{"type": "Text"}]}]}]})"),
                       "Dialog.json", Residence::Scene);
  // Taken from the list of built roots, because GameObject::Find skips inactive objects.
  auto info = roots.at(0)->GetComponent<PurchaseInfomationDialog>();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->GetComponent<DialogYesNo>());
  info->OnUpdateInfomation("No ads", "Removes every advert.\nThanks!");
  EXPECT_TRUE(info->gameObject()->activeInHierarchy());
  EXPECT_EQ(info->transform()->Find("Title")->GetComponent<Text>()->text(), "No ads");
  EXPECT_EQ(info->transform()->Find("Explanation")->GetComponent<Text>()->text(), "Removes every advert.\nThanks!");
}

}  // namespace
