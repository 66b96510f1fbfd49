/*
 * Checks how anchors, pivot, size and anchored position combine into a rectangle, and which of
 * these values stay fixed when something else changes. Most tests hang a child under a 200 x 100
 * parent centred on the world origin, so expected numbers can be read off its edges at x = -100
 * and 100 and y = -50 and 50. The later tests cover resizing, reparenting, copying, swapping a
 * plain transform for a rectangle, and converting screen points.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

class RectTransformTest : public UIFixture {
 protected:
  // A 200 x 100 parent with its pivot at the centre, at the world origin.
  Ref<RectTransform> Parent() {
    auto go = NewObject("Parent");
    auto rt = go->AddComponent<RectTransform>();
    rt->set_sizeDelta({200, 100});
    return rt;
  }
  // The component is added after the parent is set, so the rectangle is created already under that
  // parent. Anchors and pivot keep their defaults, which are centred.
  Ref<RectTransform> Child(const Ref<RectTransform>& parent, const std::string& name = "Child") {
    auto go = NewObject(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<RectTransform>();
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;       // relative to the pivot
    Vector2 local;   // local x, y in the parent (relative to its pivot)
  };
  // The size is the anchor span times the parent's size plus sizeDelta, so the inset case gives
  // 200 - 20 = 180 by 100 - 20 = 80. The local position is the anchor point plus the anchored
  // position: for the bottom-left case -100 + 10 = -90 and -50 + 5 = -45.
  const Case cases[] = {
      // centred, fixed size
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {-20, -10, 40, 20}, {0, 0}},
      // bottom-left corner, pivot bottom-left, moved in
      {{0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {0, 0, 40, 20}, {-90, -45}},
      // top-right corner, pivot top-right
      {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {-40, -20, 40, 20}, {90, 45}},
      // stretched over the parent with 10 inset on every side
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-90, -40, 180, 80}, {0, 0}},
      // stretched horizontally, bottom 30 high, pivot at the bottom
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {-100, 0, 200, 30}, {0, -50}},
  };
  auto parent = Parent();
  for (const Case& c : cases) {
    auto rt = Child(parent);
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.sizeDelta);
    rt->set_anchoredPosition(c.anchored);
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.width, c.rect.width);
    EXPECT_FLOAT_EQ(r.height, c.rect.height);
    EXPECT_FLOAT_EQ(rt->localPosition().x, c.local.x);
    EXPECT_FLOAT_EQ(rt->localPosition().y, c.local.y);
    // Corner 0 is the lower left and corner 2 the upper right. The parent sits unscaled at the
    // world origin, so world corners equal the local position plus the rect.
    auto corners = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, c.local.x + c.rect.x);
    EXPECT_FLOAT_EQ(corners[2].y, c.local.y + c.rect.y + c.rect.height);
    // Removed at once, so that every case runs with a single child under the parent.
    Object::DestroyImmediate(rt->gameObject());
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeOnly) {
  auto rt = Child(Parent());
  rt->set_sizeDelta({40, 20});
  rt->set_pivot({0.25f, 0.5f});
  rt->set_anchoredPosition({10, 0});
  // The edges follow from the pivot: 10 - 0.25 * 40 = 0 on the left and 10 + 0.75 * 40 = 40 on the
  // right.
  EXPECT_FLOAT_EQ(rt->offsetMin().x, 0);
  EXPECT_FLOAT_EQ(rt->offsetMax().x, 40);
  // Moving one edge has to change both the size and the anchored position. For a right edge at 60
  // the width becomes 60 and the anchored x becomes 0.25 * 60 = 15, which keeps the left edge at
  // 0.
  rt->set_offsetMax({60, 10});
  EXPECT_FLOAT_EQ(rt->offsetMin().x, 0) << "the other edge stays";
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 60);
  rt->set_offsetMin({-20, -10});
  EXPECT_FLOAT_EQ(rt->offsetMax().x, 60);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 80);
}

TEST_F(RectTransformTest, AnchoredPositionReadsBackExactlyAndFollowsLocalMoves) {
  auto parent = Parent();
  parent->set_pivot({0, 0});  // anchor reference far from the origin
  auto rt = Child(parent);
  // Compared exactly on purpose: the local position is (-140.3, 50.1), and subtracting the anchor
  // point from it again could round. A set value must therefore be read back as given.
  rt->set_anchoredPosition({-240.3f, 0.1f});
  EXPECT_EQ(rt->anchoredPosition().x, -240.3f);
  EXPECT_EQ(rt->anchoredPosition().y, 0.1f);
  Vector3 lp = rt->localPosition();
  // Only x moves, so y must still equal 0.1 exactly.
  rt->set_localPosition({lp.x + 25, lp.y, lp.z});
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -215.3f);
  EXPECT_EQ(rt->anchoredPosition().y, 0.1f);
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenAnchored) {
  auto parent = Parent();
  auto stretched = Child(parent, "Stretched");
  stretched->set_anchorMin({0, 0});
  stretched->set_anchorMax({1, 1});
  stretched->set_sizeDelta({0, 0});
  auto corner = Child(stretched, "Corner");
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_pivot({1, 1});
  corner->set_sizeDelta({10, 10});
  corner->set_anchoredPosition({-5, -5});
  // The change has to pass through two levels: the stretched child grows with the parent, and its
  // own child then follows the new top-right corner, 200 - 5 = 195 and 150 - 5 = 145.
  parent->set_sizeDelta({400, 300});
  EXPECT_FLOAT_EQ(stretched->rect().width, 400);
  EXPECT_FLOAT_EQ(corner->anchoredPosition().x, -5);
  auto c = corner->GetWorldCorners();
  EXPECT_FLOAT_EQ(c[2].x, 195);  // top-right corner 5 inside the parent's right edge
  EXPECT_FLOAT_EQ(c[2].y, 145);
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredValuesOrTheWorldPosition) {
  auto a = Parent();
  auto b = Child(a, "B");
  b->set_pivot({0, 0});
  b->set_sizeDelta({100, 100});
  auto rt = Child(a, "Moving");
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_anchoredPosition({7, 8});
  // With false the anchored values are kept and the world position may change; with true, below,
  // the world position is kept and the anchored values are worked out again. World x 7 lies 107
  // from a's left edge at -100.
  rt->SetParent(b, false);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 7);
  EXPECT_FLOAT_EQ(rt->position().x, 7) << "b's lower-left corner is at the origin";
  Vector3 world = rt->position();
  rt->SetParent(a, true);
  EXPECT_FLOAT_EQ(rt->position().x, world.x);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 107) << "measured from a's lower-left corner";
}

TEST_F(RectTransformTest, AUIComponentTurnsTheTransformIntoARectangleInPlace) {
  auto parent = Parent();
  auto go = NewObject("Image");
  go->transform()->SetParent(parent, false);
  // Added before the image, so the swap has a child link to carry over as well as a parent link.
  auto grandChild = NewObject("Inside");
  grandChild->transform()->SetParent(go->transform(), false);
  auto img = go->AddComponent<Image>();
  auto rt = go->transform().As<RectTransform>();
  ASSERT_TRUE(rt);
  EXPECT_EQ(img->rectTransform(), rt);
  EXPECT_EQ(rt->parent(), Ref<Transform>(parent));
  EXPECT_EQ(grandChild->transform()->parent(), Ref<Transform>(rt));
  // Still one child: the rectangle took the old transform's place in the parent's list and was not
  // added beside it.
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(go->AddComponent<RectTransform>(), rt) << "never a second transform";
}

TEST_F(RectTransformTest, CopiesKeepRectanglesUnderANewParent) {
  auto templ = NewObject("Panel");
  auto rt = templ->AddComponent<RectTransform>();
  rt->set_anchorMin({1, 0});
  rt->set_anchorMax({1, 0});
  rt->set_pivot({1, 0});
  rt->set_sizeDelta({30, 40});
  rt->set_anchoredPosition({-10, 20});
  auto inner = Child(rt, "Inner");
  inner->set_anchorMin({0, 0});
  inner->set_anchorMax({1, 1});
  inner->set_sizeDelta({-4, -4});
  // The template has no parent, so its anchored values are first applied to a parent's size in the
  // copy: the right edge at 100 minus 10 gives 90. The inner rectangle stretches over the copy, 30
  // - 4 = 26 wide.
  auto parent = Parent();
  auto copy = Object::Instantiate(templ, parent);
  auto crt = copy->transform().As<RectTransform>();
  ASSERT_TRUE(crt);
  EXPECT_FLOAT_EQ(crt->anchoredPosition().x, -10);
  EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 20);
  EXPECT_FLOAT_EQ(crt->localPosition().x, 90);  // right edge of the 200-wide parent, 10 in
  auto cin = crt->GetChild(0).As<RectTransform>();
  ASSERT_TRUE(cin);
  EXPECT_FLOAT_EQ(cin->rect().width, 26);
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughRotatedAndScaledRectangles) {
  auto go = NewObject("Rotated");
  auto rt = go->AddComponent<RectTransform>();
  rt->set_sizeDelta({100, 50});
  rt->set_localPosition({500, 500, 0});
  rt->set_localScale({2, 2, 1});
  rt->set_localRotation(Quaternion::Euler(0, 0, 90));
  Vector2 local;
  // The point is 60 above the pivot. Undoing the 90 degree turn makes that (60, 0), and undoing
  // the scale of 2 makes it (30, 0), within the half width of 50. The point 60 to the right
  // becomes (0, -30), beyond the half height of 25.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {500, 560}, {}, local));
  EXPECT_NEAR(local.x, 30, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {500, 560}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {560, 500}));
}

}  // namespace
