/*
 * Checks the axis-aligned box and the ray by small hand-worked numbers. A box is built from its
 * centre and full size but stores half the size as extents, so min and max are the centre minus
 * and plus the extents.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

using namespace engine;

TEST(Bounds, BuildContainAndGrow) {
  // Half of (2, 4, 6) is (1, 2, 3), so min is (1-1, 1-2, 1-3) = (0, -1, -2).
  Bounds b{Vector3(1, 1, 1), Vector3(2, 4, 6)};
  EXPECT_TRUE(b.extents.Equals(Vector3(1, 2, 3)));
  EXPECT_TRUE(b.min().Equals(Vector3(0, -1, -2)));
  EXPECT_TRUE(b.max().Equals(Vector3(2, 3, 4)));
  EXPECT_TRUE(b.Contains(Vector3(2, 3, 4)));  // edges inside
  EXPECT_FALSE(b.Contains(Vector3(2.001f, 0, 0)));
  // Only x lies outside, so only max.x moves, from 2 to 5.
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_TRUE(b.min().Equals(Vector3(0, -1, -2)));
  EXPECT_TRUE(b.max().Equals(Vector3(5, 3, 4)));
  b.Expand(2);  // size grows by 2, extents by 1
  // The size was (5, 4, 6) before growing.
  EXPECT_TRUE(b.size().Equals(Vector3(7, 6, 8)));
  b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(b.max().y, 11.0f);
  EXPECT_EQ(Bounds(Vector3::zero, Vector3::one).ToString(), "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}

TEST(Bounds, IntersectsClosestPointAndDistance) {
  const Bounds b{Vector3::zero, Vector3(2, 2, 2)};
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching counts
  // The box b ends at x = 1 and this one starts at 2.1 - 1 = 1.1.
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_TRUE(b.ClosestPoint(Vector3(5, 0.5f, -3)).Equals(Vector3(1, 0.5f, -1)));
  EXPECT_TRUE(b.ClosestPoint(Vector3(0.5f, 0, 0)).Equals(Vector3(0.5f, 0, 0)));
  // The nearest corner region is 4 - 1 = 3 away in x and 5 - 1 = 4 in y: 9 + 16 = 25.
  EXPECT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 25.0f);
  EXPECT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
}

TEST(Bounds, IntersectRay) {
  const Bounds b{Vector3(0, 0, 10), Vector3(2, 2, 2)};
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::forward), d));
  // The near face is at z = 10 - 1.
  EXPECT_EQ(d, 9.0f);
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 10), Vector3::up), d));
  EXPECT_EQ(d, 0.0f);  // starts inside
  // The box lies behind the origin, which is no hit.
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3::zero, Vector3::back), d));
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(5, 0, 0), Vector3::forward), d));  // parallel, outside the slab
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 5, 10), Vector3(0, -3, 0))));
}

TEST(Ray, DirectionIsUnit) {
  Ray r{Vector3(1, 0, 0), Vector3(0, 0, 5)};
  EXPECT_TRUE(r.direction().Equals(Vector3::forward));
  // The direction was scaled to length 1, so this moves 2 units, not 10.
  EXPECT_TRUE(r.GetPoint(2).Equals(Vector3(1, 0, 2)));
  r.set_direction(Vector3(0, -3, 0));
  EXPECT_TRUE(r.direction().Equals(Vector3::down));
  // A zero direction stays zero instead of becoming NaN.
  EXPECT_TRUE(Ray(Vector3::zero, Vector3::zero).direction().Equals(Vector3::zero));
}
