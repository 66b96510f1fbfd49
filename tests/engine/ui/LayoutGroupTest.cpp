/*
 * Checks where the grid, vertical and horizontal layout groups place their children, and what size
 * they give them. Each test builds a panel of known size, adds 50 x 50 children, lets a frame or a
 * forced canvas update run the layout, and compares lower-left corners with values worked out by
 * hand. Setters alone are not enough: the layout pass has to run before positions are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

class LayoutGroupTest : public UIFixture {
 protected:
  LayoutGroupTest() { canvas = MakeCanvas(); }
  // Child rectangles start centred in their parent, 50 x 50.
  Ref<RectTransform> Item(const Ref<Transform>& parent, const std::string& name) {
    auto go = NewObject(name);
    go->transform()->SetParent(parent, false);
    auto rt = go->AddComponent<RectTransform>();
    rt->set_sizeDelta({50, 50});
    return rt;
  }
  // The lower-left corner of a child in its parent's lower-left space.
  static Vector2 Corner(const Ref<RectTransform>& rt) {
    auto parent = rt->parent().As<RectTransform>();
    Vector3 local = rt->localPosition();
    Rect pr = parent->rect();
    return {local.x + rt->rect().x - pr.x, local.y + rt->rect().y - pr.y};
  }
  Ref<Canvas> canvas;
};

TEST_F(LayoutGroupTest, GridFillsRowsWithTheActiveChildren) {
  auto panel = MakeRect<RectTransform>("Grid", canvas->transform(), 0, 0, 300, 300);
  auto grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  // Three columns would need 3 * 100 + 2 * 10 = 320 of the 300 available, so two fit and C wraps.
  // Its row starts at 300 - 100 - 10 - 100 = 90.
  grid->set_cellSize({100, 100});
  grid->set_spacing({10, 10});
  auto a = Item(panel, "A");
  auto b = Item(panel, "B");
  Item(panel, "Off")->gameObject()->SetActive(false);
  auto c = Item(panel, "C");
  Step();
  EXPECT_FLOAT_EQ(a->rect().width, 100);
  Vector2 pa = Corner(a), pb = Corner(b), pc = Corner(c);
  EXPECT_FLOAT_EQ(pa.x, 0);
  EXPECT_FLOAT_EQ(pa.y, 200);  // top row
  EXPECT_FLOAT_EQ(pb.x, 110);
  EXPECT_FLOAT_EQ(pb.y, 200);
  EXPECT_FLOAT_EQ(pc.x, 0) << "two columns fit; the inactive child takes no cell";
  EXPECT_FLOAT_EQ(pc.y, 90);

  // A fixed count wins over the fit: the 320 wide row overflows and is centred, so it starts 10
  // left of the panel.
  grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->set_constraintCount(3);
  grid->set_childAlignment(TextAnchor::UpperCenter);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(Corner(a).x, (300 - 320) / 2.0f);
  EXPECT_FLOAT_EQ(Corner(c).x, (300 - 320) / 2.0f + 220);
}

TEST_F(LayoutGroupTest, VerticalGroupSharesTheRoomWhenItControlsSizes) {
  auto panel = MakeRect<RectTransform>("Column", canvas->transform(), 0, 0, 200, 300);
  auto v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Padding takes 10 and the two gaps take 20, which leaves 270 for three children, or 90 each.
  v->set_padding(RectOffset{0, 0, 5, 5});
  v->set_spacing(10);
  v->set_childControlHeight(true);
  v->set_childControlWidth(true);
  auto a = Item(panel, "A");
  auto b = Item(panel, "B");
  auto c = Item(panel, "C");
  Step();
  for (auto& rt : {a, b, c}) {
    EXPECT_FLOAT_EQ(rt->rect().height, 90);
    EXPECT_FLOAT_EQ(rt->rect().width, 200);
  }
  EXPECT_FLOAT_EQ(Corner(a).y, 300 - 5 - 90);
  EXPECT_FLOAT_EQ(Corner(c).y, 5);
}

TEST_F(LayoutGroupTest, HorizontalGroupAlignsChildrenItDoesNotSize) {
  auto panel = MakeRect<RectTransform>("Row", canvas->transform(), 0, 0, 300, 100);
  auto h = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->set_spacing(10);
  // With no expansion the children stay packed: 50 + 10 + 50 = 110, so the row starts at (300 -
  // 110) / 2 = 95.
  h->set_childForceExpandWidth(false);
  h->set_childForceExpandHeight(false);
  h->set_childAlignment(TextAnchor::MiddleCenter);
  auto a = Item(panel, "A");
  auto b = Item(panel, "B");
  Step();
  EXPECT_FLOAT_EQ(a->rect().width, 50);
  EXPECT_FLOAT_EQ(Corner(a).x, 95);
  EXPECT_FLOAT_EQ(Corner(b).x, 155);
  EXPECT_FLOAT_EQ(Corner(a).y, 25);
}

}  // namespace
