/*
 * Checks a rectangle stored as origin and size, where the edges and centre are derived and the
 * setters recompute the stored values. Containment and overlap are half-open and treat negative
 * sizes specially; conversion to and from normalised coordinates clamps its result.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

using namespace engine;

TEST(Rect, EdgesAndSetters) {
  Rect r{1, 2, 4, 6};
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMax(), 8.0f);
  EXPECT_TRUE(r.center().Equals(Vector2(3, 5)));
  // Moving the left edge changes both x and width: the right edge stays at 5, so the width becomes
  // 5 - 0.
  r.set_xMin(0);  // keeps the right edge
  EXPECT_EQ(r.width, 5.0f);
  EXPECT_EQ(r.xMax(), 5.0f);
  r.set_yMax(10);  // keeps the origin
  EXPECT_EQ(r.y, 2.0f);
  EXPECT_EQ(r.height, 8.0f);
  // The size stays 5 by 8, so the origin moves to minus half of it.
  r.set_center(Vector2(0, 0));
  EXPECT_TRUE(r.position().Equals(Vector2(-2.5f, -4)));
  // The arguments are edges, not sizes: 4 - 1 = 3 and 7 - 2 = 5.
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 7), Rect(1, 2, 3, 5));
  EXPECT_EQ(Rect(0, 0, 1, 2).ToString(), "(x:0.00, y:0.00, width:1.00, height:2.00)");
}

TEST(Rect, ContainsAndOverlaps) {
  const Rect r{0, 0, 2, 2};
  EXPECT_TRUE(r.Contains(Vector2(0, 0)));   // min edges inside
  EXPECT_FALSE(r.Contains(Vector2(2, 1)));  // max edges outside
  EXPECT_TRUE(r.Contains(Vector2(1.999f, 1.999f)));
  EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_FALSE(r.Overlaps(Rect(2, 0, 1, 1)));  // touching is not overlapping
  // Negative sizes make this span 0 to 2 from the far corner. It contains and overlaps nothing
  // here unless the extra flag allows inverted rectangles.
  const Rect flipped{2, 2, -2, -2};
  EXPECT_FALSE(flipped.Contains(Vector2(1, 1)));
  EXPECT_TRUE(flipped.Contains(Vector3(1, 1, 0), true));
  EXPECT_FALSE(flipped.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_TRUE(flipped.Overlaps(Rect(1, 1, 2, 2), true));
}

TEST(Rect, NormalizedCoordinates) {
  const Rect r{10, 20, 100, 50};
  // 10 + 0.5 * 100 = 60 and 20 + 0.2 * 50 = 30.
  EXPECT_TRUE(Rect::NormalizedToPoint(r, Vector2(0.5f, 0.2f)).Equals(Vector2(60, 30)));
  EXPECT_TRUE(Rect::NormalizedToPoint(r, Vector2(2, -1)).Equals(Vector2(110, 20)));  // clamped
  EXPECT_TRUE(Rect::PointToNormalized(r, Vector2(60, 30)).Equals(Vector2(0.5f, 0.2f)));
  EXPECT_TRUE(Rect::PointToNormalized(r, Vector2(0, 1000)).Equals(Vector2(0, 1)));
  // A zero-sized rectangle gives 0 on both axes instead of dividing by its size.
  EXPECT_TRUE(Rect::PointToNormalized(Rect(5, 5, 0, 0), Vector2(7, 7)).Equals(Vector2(0, 0)));
}
