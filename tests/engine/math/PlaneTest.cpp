/*
 * Checks a plane stored as a unit normal and a signed distance, through side tests, closest points
 * and ray hits.
 */
#include <gtest/gtest.h>

#include "engine/math/Plane.h"

using namespace engine;

TEST(Plane, DistancesAndSides) {
  // The normal is normalised on construction, and the distance is minus its dot product with the
  // point: -(1 * 2) = -2.
  const Plane p{Vector3(0, 3, 0), Vector3(0, 2, 0)};
  EXPECT_TRUE(p.normal.Equals(Vector3::up));
  EXPECT_EQ(p.distance, -2.0f);
  EXPECT_EQ(p.GetDistanceToPoint(Vector3(7, 5, 1)), 3.0f);
  EXPECT_TRUE(p.GetSide(Vector3(0, 3, 0)));
  // A point lying on the plane does not count as the positive side.
  EXPECT_FALSE(p.GetSide(Vector3(0, 2, 0)));
  EXPECT_TRUE(p.SameSide(Vector3(0, 0, 0), Vector3(5, 1, 0)));
  EXPECT_TRUE(p.ClosestPointOnPlane(Vector3(4, 9, -1)).Equals(Vector3(4, 2, -1)));
  EXPECT_EQ(p.flipped().GetDistanceToPoint(Vector3(7, 5, 1)), -3.0f);
  // Three points: the normal follows Cross(b - a, c - a).
  const Plane tri{Vector3::zero, Vector3::forward, Vector3::right};
  EXPECT_TRUE(tri.normal.Equals(Vector3::up));
}

TEST(Plane, Raycast) {
  const Plane ground{Vector3::up, Vector3::zero};
  float enter = -1;
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), enter));
  EXPECT_EQ(enter, 5.0f);
  // A miss still writes the output; it held 5 from the hit above, so the 0 is new.
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::right), enter));
  EXPECT_EQ(enter, 0.0f);  // parallel
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::up), enter));
  EXPECT_EQ(enter, -5.0f);  // behind the origin
}
