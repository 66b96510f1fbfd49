/*
 * Drives a horizontal scroll view with injected pointer events and checks where its content ends
 * up. The fixture puts 1500 wide content in a 500 wide view, so the anchored x runs from 0 at the
 * start to -1000 at the end. Tests set a normalised position or drag, then step frames to let
 * inertia or the spring act.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// A scroll view that reports whether a drag is under way, through the base's hooks.
class ScrollFlag : public ScrollRect {
 public:
  bool isScroll = false;
  void OnBeginDrag(PointerEventData& e) override {
    // The base hook runs first in both overrides, because it does the actual scrolling work; the
    // flag only records that the hook was reached.
    ScrollRect::OnBeginDrag(e);
    isScroll = true;
  }
  void OnEndDrag(PointerEventData& e) override {
    ScrollRect::OnEndDrag(e);
    isScroll = false;
  }
};

class ScrollRectTest : public UIFixture {
 protected:
  ScrollRectTest() {
    MakeEventSystem();
    auto canvas = MakeCanvas();
    auto view = MakeRect("View", canvas->transform(), 0, 0, 500, 500);
    scroll = view->gameObject()->AddComponent<ScrollFlag>();
    auto c = MakeRect("Content", view->transform(), 0, 0, 1500, 500)->rectTransform();
    // Anchored and pivoted at the top left, so an anchored x of 0 means that the left edges of
    // content and view line up.
    c->set_anchorMin({0, 1});
    c->set_anchorMax({0, 1});
    c->set_pivot({0, 1});
    c->set_anchoredPosition({0, 0});
    scroll->set_content(c);
    scroll->set_vertical(false);
    content = c;
  }
  float X() { return content->anchoredPosition().x; }
  Ref<ScrollFlag> scroll;
  Ref<RectTransform> content;
};

TEST_F(ScrollRectTest, NormalisedPositionsMapTheHiddenLengthAndAreNotClamped) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->set_horizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(X(), -1000);
  scroll->set_horizontalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(X(), -250);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
  // Outside 0 to 1 the mapping simply goes on: 1.5 * -1000 = -1500.
  scroll->set_horizontalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(X(), -1500);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndATapIsNoDrag) {
  Tap({250, 250});
  EXPECT_FALSE(scroll->isScroll);
  Press({250, 250});
  MoveTo({230, 250});  // past the threshold: the drag starts here
  EXPECT_TRUE(scroll->isScroll);
  // Travel counts from where the drag began, not from the press: 130 - 230 = -100.
  MoveTo({130, 250});
  EXPECT_FLOAT_EQ(X(), -100);
  Release({130, 250});
  EXPECT_FALSE(scroll->isScroll);
}

TEST_F(ScrollRectTest, InertiaCoastsAndElasticitySpringsBackOnlyWhenOutOfBounds) {
  scroll->set_horizontalNormalizedPosition(0.5f);
  Press({250, 250});
  MoveTo({230, 250});
  // Several equal moves of 20 pixels, one per frame, give the content a steady speed to coast with
  // after the release.
  for (int x = 210; x >= 150; x -= 20) MoveTo({static_cast<float>(x), 250});
  Release({150, 250});
  float released = X();
  Step();
  EXPECT_LT(X(), released) << "keeps moving after the release";
  Steps(300);
  EXPECT_EQ(scroll->velocity().x, 0);
  float rest = X();
  EXPECT_GE(rest, -1000.001f);
  Steps(10);
  EXPECT_EQ(X(), rest) << "in bounds and at rest nothing moves";

  // Pulled past the start it springs back to the edge.
  scroll->set_horizontalNormalizedPosition(0);
  // With inertia off, the spring is the only thing that can move the content after the release.
  // The drag pulls 200 pixels from where it began, but the content has to follow by less.
  scroll->set_inertia(false);
  Press({100, 250});
  MoveTo({120, 250});
  MoveTo({320, 250});
  EXPECT_GT(X(), 0);
  EXPECT_LT(X(), 200) << "rubber-banded";
  Release({320, 250});
  Steps(120);
  EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheBounds) {
  scroll->set_movementType(ScrollRect::MovementType::Clamped);
  Press({100, 250});
  MoveTo({120, 250});
  // Pulls towards positive x from the start position, where an unclamped view would show a gap on
  // the left.
  MoveTo({400, 250});
  EXPECT_FLOAT_EQ(X(), 0);
  Release({400, 250});
  Step();
  EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
