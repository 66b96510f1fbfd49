/*
 * Checks how DrawPositionData turns pen movements into strokes of evenly spaced points, and how
 * strokes are measured, interpolated, split, searched, moved and scaled. A stroke goes through
 * BeginDraw, any number of Drawing or DrawingSimple calls, then EndDraw; its last point is the pen
 * position and the ones before it are samples. A stroke in progress can already be read by index,
 * but its buffer may be larger than its point count. The last tests cover the similar polyline
 * functions in ListExtensions.
 */
#include "pimzu/Utilities/Draw/DrawPositionData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "pimzu/Extensions/ListExtensions.h"

namespace {

using engine::Vector3;
using Pimzu::Utilities::Draw::DrawPositionData;
using Points = std::vector<Vector3>;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Copies just the counted points, since the buffer of an unfinished stroke can have unused room
// behind them. The copy also stays valid when later drawing replaces or grows that buffer.
Points Stroke(const DrawPositionData& data, int index) {
  const auto& buffer = data.GetPositions(index);
  return Points(buffer.begin(), buffer.begin() + data.GetPositionCount(index));
}

void ExpectStroke(const Points& actual, const Points& expected) {
  // The sizes must match before the loop, which indexes both lists with the same number.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) ExpectNear(actual[i], expected[i], "point " + std::to_string(i));
}

TEST(DrawPositionData, DrawingSamplesAtTheSpacingUpToThePen) {
  DrawPositionData data;
  // Starting a stroke stores the position twice, as the first sample and as the pen, so even a
  // stroke without movement has two points.
  data.BeginDraw({0, 0, 0});
  EXPECT_TRUE(data.Drawing({0.35f, 0, 0}));
  ExpectStroke(Stroke(data, 0), {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.35f, 0, 0}});
  // Short of the spacing from the last sample: only the pen moves.
  EXPECT_FALSE(data.Drawing({0.39f, 0, 0}));
  // 0.39 is only 0.09 from the last sample at 0.3, below the spacing of 0.1, so the pen point is
  // overwritten and the count stays at 5.
  EXPECT_EQ(data.GetPositionCount(0), 5);
  ExpectNear(Stroke(data, 0).back(), {0.39f, 0, 0});
  // A turn: samples head from the last sample towards the new position.
  EXPECT_TRUE(data.Drawing({0.3f, 0.25f, 0}));
  ExpectStroke(Stroke(data, 0), {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.3f, 0.1f, 0},
                                 {0.3f, 0.2f, 0}, {0.3f, 0.25f, 0}});
}

TEST(DrawPositionData, ThresholdIsNotStrict) {
  DrawPositionData data;
  data.Initialize(0.5f);
  // The squared spacing is kept beside the plain one: 0.5 x 0.5 = 0.25.
  EXPECT_FLOAT_EQ(data.drawUpdateDistance2(), 0.25f);
  data.BeginDraw({0, 0, 0});
  // A move of exactly the spacing counts. The sample then falls on the pen, so the position
  // appears twice at the end.
  EXPECT_TRUE(data.Drawing({0, 0.5f, 0}));
  ExpectStroke(Stroke(data, 0), {{0, 0, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}});
  // From the sample at 0.5, a pen at 0.9 is 0.4 away and adds nothing, while 1.0 is 0.5 away and
  // does. DrawingSimple stores the pen position itself as the sample instead of filling in points
  // between.
  EXPECT_FALSE(data.DrawingSimple({0, 0.9f, 0}));
  EXPECT_TRUE(data.DrawingSimple({0, 1.0f, 0}));
  ExpectStroke(Stroke(data, 0), {{0, 0, 0}, {0, 0.5f, 0}, {0, 1, 0}, {0, 1, 0}});
}

TEST(DrawPositionData, CountsStrokesAndStoresThemExactly) {
  DrawPositionData data;
  EXPECT_EQ(data.DrawCount(), 0);
  data.BeginDraw({1, 1, 0});
  // A stroke counts as soon as it begins; EndDraw must not count it again.
  EXPECT_EQ(data.DrawCount(), 1);
  data.Drawing({1.25f, 1, 0});
  data.EndDraw();
  EXPECT_EQ(data.DrawCount(), 1);
  // The four points are the start at 1, samples at 1.1 and 1.2, and the pen at 1.25. Finishing the
  // stroke trims the spare room.
  EXPECT_EQ(data.GetPositions(0).size(), 4u);  // exactly its points
  data.BeginDraw({5, 5, 5});
  EXPECT_EQ(data.DrawCount(), 2);
  EXPECT_EQ(data.GetPositionCount(1), 2);
  data.EndDraw();
  data.EndDraw();  // nothing in progress: an empty stroke
  EXPECT_EQ(data.DrawCount(), 3);
  EXPECT_EQ(data.GetPositionCount(2), 0);
  data.AllReset();
  EXPECT_EQ(data.DrawCount(), 0);
  // After the reset the next stroke takes index 0 again.
  data.BeginDraw({9, 9, 9});
  data.EndDraw();
  ExpectStroke(Stroke(data, 0), {{9, 9, 9}, {9, 9, 9}});
}

TEST(DrawPositionData, BufferGrowsBeforeItFills) {
  DrawPositionData data;
  data.Initialize(0.01f);
  data.BeginDraw({0, 0, 0});
  EXPECT_TRUE(data.Drawing({30, 0, 0}));  // about 3000 samples into a 512-point buffer
  const Points stroke = Stroke(data, 0);
  // 30 / 0.01 gives 3000 samples; the start and the pen make 3002.
  ASSERT_NEAR(static_cast<double>(stroke.size()), 3002, 1);  // rounding decides the last step
  EXPECT_GE(data.GetPositions(0).size(), stroke.size());
  // The last pair is left out because the pen may be closer to the final sample than the spacing.
  for (std::size_t i = 1; i + 1 < stroke.size(); ++i)
    ASSERT_NEAR(Vector3::Distance(stroke[i - 1], stroke[i]), 0.01f, 1e-3f) << i;
  ExpectNear(stroke.back(), {30, 0, 0});
}

TEST(DrawPositionData, OneCallInsertsABoundedNumberOfSamples) {
  engine::ScopedLogCapture log;
  DrawPositionData data;
  data.BeginDraw({0, 0, 0});
  // The distance would need about 10 billion samples. The call stops at its limit, logs one
  // warning and still puts the pen at the requested position; the start and the pen explain the +
  // 2.
  EXPECT_TRUE(data.Drawing({1e9f, 0, 0}));
  EXPECT_EQ(data.GetPositionCount(0), DrawPositionData::MaxSamplesPerCall + 2);
  ExpectNear(Stroke(data, 0).back(), {1e9f, 0, 0});
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
  // Where a step of the spacing vanishes in rounding, sampling stops at once.
  DrawPositionData far;
  // Neighbouring floats near 1e8 are 8 apart, so adding 0.1 leaves the value unchanged and a loop
  // waiting to make progress would not end.
  far.BeginDraw({1e8f, 0, 0});
  EXPECT_FALSE(far.Drawing({2e8f, 0, 0}));
  EXPECT_EQ(far.GetPositionCount(0), 2);
  // Positions that are not numbers add nothing.
  far.Drawing({NAN, 0, 0});
  EXPECT_EQ(far.GetPositionCount(0), 2);
}

TEST(DrawPositionData, RefusesBadUse) {
  DrawPositionData data;
  // 1e-5 is refused while 2e-5 is accepted below, so the smallest spacing lies between them. NaN
  // needs care because every ordered comparison with it is false.
  for (const float bad : {0.0f, -1.0f, 1e-5f, NAN}) {
    EXPECT_THROW(data.Initialize(bad), engine::ArgumentOutOfRangeException) << bad;
  }
  // A refused value leaves the default spacing in place.
  EXPECT_FLOAT_EQ(data.drawUpdateDistance(), 0.1f);
  data.Initialize(2e-5f);
  // Both drawing calls need a BeginDraw first.
  EXPECT_THROW(data.Drawing({1, 0, 0}), engine::InvalidOperationException);
  EXPECT_THROW(data.DrawingSimple({1, 0, 0}), engine::InvalidOperationException);
  EXPECT_THROW(data.GetPositions(0), engine::ArgumentOutOfRangeException);
  // From here on stroke 0 is in progress: reading it works, index 1 does not exist yet, and moving
  // it is refused until EndDraw.
  data.BeginDraw({0, 0, 0});
  EXPECT_NO_THROW(data.GetLength(0));
  EXPECT_THROW(data.GetLength(1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(data.GetPositionCount(-1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(data.MoveShift(0, {1, 0, 0}), engine::ArgumentOutOfRangeException);  // still in progress
  const Points two = {{0, 0, 0}, {1, 0, 0}};
  // A count of 0 and a count beyond the two points given are both errors, not empty results.
  EXPECT_THROW(DrawPositionData::Lerp(two, 0, 1, 0.5f), engine::Exception);
  EXPECT_THROW(DrawPositionData::Lerp(two, 3, 1, 0.5f), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(DrawPositionData::NearestPointOnLinesSegment(two, 0, {}), engine::Exception);
}

TEST(DrawPositionData, LengthAndLerp) {
  // The segments measure 1 and 2, 3 in total. At t = 0.5 the walk covers 1.5: the whole first
  // segment and 0.5 of the second, ending at (1, 0.5, 0). Values of t outside 0 to 1 give the end
  // points.
  const Points bend = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
  const std::vector<std::pair<float, Vector3>> cases = {
      {0.5f, {1, 0.5f, 0}}, {0.0f, {0, 0, 0}}, {-1.0f, {0, 0, 0}}, {1.0f, {1, 2, 0}},
      {2.0f, {1, 2, 0}},    {0.25f, {0.75f, 0, 0}}, {1.0f / 3, {1, 0, 0}}};
  for (const auto& [t, expected] : cases)
    ExpectNear(DrawPositionData::Lerp(bend, 3, 3, t), expected, "t " + std::to_string(t));
  // With a length given, the walk runs to it; past the points it stays at the last one.
  ExpectNear(DrawPositionData::Lerp(bend, 3, 100, 0.5f), {1, 2, 0});
  ExpectNear(DrawPositionData::Lerp(bend, 2, 1, 0.5f), {0.5f, 0, 0});  // only the first count points
  ExpectNear(DrawPositionData::Lerp(bend, 1, 3, 0.5f), {0, 0, 0});

  DrawPositionData data;
  data.Initialize(1);
  data.BeginDraw({0, 0, 0});
  data.DrawingSimple({1, 0, 0});
  data.DrawingSimple({1, 2, 0});
  // The stored points end with the pen on top of the last sample. That repeated point adds a
  // segment of length 0, so the total stays 1 + 2 = 3.
  EXPECT_FLOAT_EQ(data.GetLength(0), 3);
  ExpectNear(data.Lerp(0, 0.5f), {1, 0.5f, 0});
}

TEST(DrawPositionData, ZeroLengthStrokesInterpolateToTheirFirstPoint) {
  const Points still = {{2, 3, 4}, {2, 3, 4}, {2, 3, 4}};
  // Dividing by a segment or total length of 0 would give NaN, which would then spread into every
  // coordinate, hence the explicit check.
  const Vector3 lerped = DrawPositionData::Lerp(still, 3, 0, 0.5f);
  EXPECT_FALSE(std::isnan(lerped.x));
  ExpectNear(lerped, {2, 3, 4});
  std::vector<std::pair<int, Vector3>> calls;
  DrawPositionData::LerpSplit(3, still, 3, 0, [&](int k, const Vector3& p) { calls.emplace_back(k, p); });
  // Three splits have four ends, numbered 0 to 3, and each gets its call even though all points
  // coincide.
  ASSERT_EQ(calls.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(calls[static_cast<std::size_t>(k)].first, k);
    EXPECT_FALSE(std::isnan(calls[static_cast<std::size_t>(k)].second.x)) << k;
    ExpectNear(calls[static_cast<std::size_t>(k)].second, {2, 3, 4});
  }
}

// Number k lies at length x k / splitCount along the line, with the first and last numbers tied to
// the end points. With length 8 on a line of 4 and four splits, the step is 2: numbers 0, 1 and 2
// land at 0, 2 and 4, number 3 would be at 6 and is left out, and number 4 still gets the last
// point.
TEST(DrawPositionData, LerpSplitSpacesPointsAlongTheLine) {
  using Calls = std::vector<std::pair<int, Vector3>>;
  const auto split = [](int splitCount, const Points& points, float length) {
    Calls calls;
    DrawPositionData::LerpSplit(splitCount, points, static_cast<int>(points.size()), length,
                                [&](int k, const Vector3& p) { calls.emplace_back(k, p); });
    return calls;
  };
  const auto expect = [](const Calls& actual, const Calls& expected) {
    // ASSERT leaves only this lambda, so a wrong number of calls ends one comparison and the
    // remaining cases still run.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].first, expected[i].first) << i;
      ExpectNear(actual[i].second, expected[i].second, "call " + std::to_string(i));
    }
  };
  const Points line = {{0, 0, 0}, {4, 0, 0}};
  expect(split(4, line, 4), {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {2, 0, 0}}, {3, {3, 0, 0}}, {4, {4, 0, 0}}});
  // One split gives just the two ends, zero splits only the first point, and an empty list no
  // calls.
  expect(split(1, line, 4), {{0, {0, 0, 0}}, {1, {4, 0, 0}}});
  expect(split(0, line, 4), {{0, {0, 0, 0}}});
  expect(split(3, {{1, 1, 1}}, 0), {{0, {1, 1, 1}}});
  expect(split(3, {}, 0), {});
  // Across a bend, each point is measured along the polyline.
  expect(split(3, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, 3),
         {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 2, 0}}});
  // Two coinciding points: every interior number gets the first.
  expect(split(2, {{1, 0, 0}, {1, 0, 0}}, 0), {{0, {1, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 0, 0}}});
  // A length longer than the line: interior numbers past the end get no call.
  expect(split(4, line, 8), {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {4, 0, 0}}, {4, {4, 0, 0}}});
}

TEST(DrawPositionData, NearestPointOnTheStroke) {
  const Points stroke = {{0, 0, 0}, {0.2f, 0, 0}};
  // A position beyond either end yields that end, while one beside the segment yields its foot on
  // it, here (0.1, 0, 0). A single point is its own answer.
  ExpectNear(DrawPositionData::NearestPointOnLinesSegment(stroke, 2, {5, 1, 0}), {0.2f, 0, 0});
  ExpectNear(DrawPositionData::NearestPointOnLinesSegment(stroke, 2, {-5, 1, 0}), {0, 0, 0});
  ExpectNear(DrawPositionData::NearestPointOnLinesSegment(stroke, 2, {0.1f, 3, 0}), {0.1f, 0, 0});
  ExpectNear(DrawPositionData::NearestPointOnLinesSegment(stroke, 1, {5, 1, 0}), {0, 0, 0});
  const Points corner = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  // The position is 1 away from the vertical segment and about 1.41 from the horizontal one, so
  // the second segment wins.
  ExpectNear(DrawPositionData::NearestPointOnLinesSegment(corner, 3, {3, 1, 0}), {2, 1, 0});
  // Equally near candidates: the first stays.
  ExpectNear(DrawPositionData::NearestPointOnLinesSegment(corner, 3, {3, -1, 0}), {2, 0, 0});
}

TEST(DrawPositionData, MovesAndScalesFinishedStrokes) {
  DrawPositionData data;
  data.Initialize(1);
  data.BeginDraw({1, 2, 3});
  data.DrawingSimple({3, 2, 3});
  data.EndDraw();
  // Subtracts the first point from the whole stroke: (1, 2, 3) becomes the origin and (3, 2, 3)
  // becomes (2, 0, 0).
  data.MoveShiftZeroOrigin(0);
  ExpectStroke(Stroke(data, 0), {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
  data.MoveShift(0, {1, 1, 0});
  // Scaling multiplies the coordinates about the world origin, not about the stroke's first point.
  // After the shift by 1 the x values 1 and 3 become 2 and 6, so the start moves too.
  data.ChangeScale(0, 2);
  ExpectStroke(Stroke(data, 0), {{2, 2, 0}, {6, 2, 0}, {6, 2, 0}});
  ExpectNear(data.NearestPointOnLinesSegment(0, {4, 5, 0}), {4, 2, 0});
}

TEST(ListExtensionsPolyline, LengthAndLerpOverPoints) {
  EXPECT_FLOAT_EQ(ListExtensions::Length(Points{}), 0);
  EXPECT_FLOAT_EQ(ListExtensions::Length(Points{{1, 2, 3}}), 0);
  const Points bend = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
  EXPECT_FLOAT_EQ(ListExtensions::Length(bend), 3);
  // An empty list gives the zero vector and a single point gives itself, with no segment to walk.
  ExpectNear(ListExtensions::Lerp(Points{}, 0.5f), {0, 0, 0});
  ExpectNear(ListExtensions::Lerp(Points{{7, 7, 7}}, 0.5f), {7, 7, 7});
  ExpectNear(ListExtensions::Lerp(bend, 0.5f), {1, 0.5f, 0});
  ExpectNear(ListExtensions::Lerp(bend, -2), {0, 0, 0});
  ExpectNear(ListExtensions::Lerp(bend, 1), {1, 2, 0});
  // The middle argument is a length, not a count: 2 x 0.25 walks 0.5 along the first segment.
  ExpectNear(ListExtensions::Lerp(bend, 2, 0.25f), {0.5f, 0, 0});
  ExpectNear(ListExtensions::Lerp(Points{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0.5f), {1, 1, 1});
  // Half of 10 is 5, past the list's length of 3. This throws, whereas DrawPositionData::Lerp
  // stays at the last point.
  EXPECT_THROW(ListExtensions::Lerp(bend, 10, 0.5f), engine::Exception);  // longer than the list
}

TEST(ListExtensionsPolyline, LerpNearTheEndDoesNotFailOnRounding) {
  // Subtracting these segments one by one from 0.99999994 of their float sum leaves a little
  // more than the last segment: the walk runs out although t < 1.
  const Points uneven = {{0.466490149f, -0.885105491f, 0.488946319f},  {-0.673821151f, -0.557206631f, -0.634811401f},
                         {-0.571775734f, 0.0825852156f, -0.602104187f}, {-0.454602242f, -0.714963317f, -0.0134634376f},
                         {-0.245834827f, 0.467885971f, -0.946744204f},  {-0.630489171f, -0.778159261f, 0.841394663f}};
  // The tiny remainder must end at the last point instead of being treated like the overlong walk
  // that throws above.
  ExpectNear(ListExtensions::Lerp(uneven, 0.99999994f), uneven.back());
}

}  // namespace
