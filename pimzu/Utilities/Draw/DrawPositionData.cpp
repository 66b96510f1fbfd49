/*
 * Builds strokes point by point and answers questions about them. The stroke in progress lives in
 * one reused buffer whose last point is the pen point; new samples go in just before it. BeginDraw
 * lays down the two points that Drawing and DrawingSimple rely on, and EndDraw copies the used
 * part into the list of finished strokes and empties the buffer. Finished strokes are numbered
 * from 0, and the one in progress comes right after them. The index forms look up a stroke and
 * pass it to static forms that work on plain points.
 */
#include "pimzu/Utilities/Draw/DrawPositionData.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"
#include "pimzu/Extensions/Vector3Extensions.h"

namespace Pimzu::Utilities::Draw {
namespace {

using engine::Vector3;

constexpr int InitialCapacity = 512;
// Below this squared distance the two points of a two-point stroke count as one.
constexpr float CoincidentSqrDistance = 9.9999994E-11f;

// A count smaller than the span is normal: the stroke in progress passes its whole buffer, of
// which only the first points belong to it.
void CheckCount(std::span<const Vector3> array, int count) {
  if (count < 0 || static_cast<std::size_t>(count) > array.size())
    throw engine::ArgumentOutOfRangeException("count " + std::to_string(count) + " is outside the " +
                                              std::to_string(array.size()) + " points given.");
}

// Gives 0 for no point or a single one.
float PolylineLength(std::span<const Vector3> points, int count) {
  float length = 0;
  for (int i = 1; i < count; ++i) length += Vector3::Distance(points[i - 1], points[i]);
  return length;
}

// The fraction f of a segment of length s that lies at distance r along it; a zero-length
// segment (only reached with r = 0) gives its start rather than 0 / 0.
float SegmentFraction(float r, float s) { return s > 0 ? r / s : 0.0f; }

// Projects p onto the line and clamps the distance to the segment, so a point beyond an end gives
// that end: with a at x = 0, b at x = 10 and p at x = 12, the 12 becomes 10. Ends too close to
// have a direction give a, as u is then zero.
Vector3 NearestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  const Vector3 u = ab.normalized();
  const float s = engine::Mathf::Clamp(Vector3::Dot(p - a, u), 0.0f, ab.magnitude());
  return a + u * s;
}

}  // namespace

// These are 512 existing elements, not just reserved room, because points are written by index;
// drawPositionCount tells how many belong to the stroke.
DrawPositionData::DrawPositionData() : drawPositionArray(InitialCapacity) {}

void DrawPositionData::Initialize(float drawUpdateDistance) {
  // At or below the zero-vector length the sampling direction vanishes and Drawing would insert
  // the same point for ever.
  if (!(drawUpdateDistance > MinDrawUpdateDistance))
    throw engine::ArgumentOutOfRangeException("drawUpdateDistance must be greater than 1E-05; it was " +
                                              std::to_string(drawUpdateDistance) + ".");
  drawUpdateDistance_ = drawUpdateDistance;
  // The square is kept so that the distance tests need no square root.
  drawUpdateDistance2_ = drawUpdateDistance * drawUpdateDistance;
}

// The old strokes stay in the list but can't be reached, since index checks go by drawCounter and
// not by the size of the list.
void DrawPositionData::AllReset() {
  drawPositionCount = 0;
  drawCounter = 0;
}

void DrawPositionData::EnsureCapacity(int count) {
  // Doubling keeps the cost of a long stroke linear.
  std::size_t size = drawPositionArray.size();
  if (static_cast<std::size_t>(count) <= size) return;
  while (size < static_cast<std::size_t>(count)) size = size == 0 ? InitialCapacity : size * 2;
  // Growing can move the points, so iterators and spans taken from the buffer before this call
  // must not be used after it.
  drawPositionArray.resize(size);
}

void DrawPositionData::AddDrawPosition(const Vector3& position) {
  EnsureCapacity(drawPositionCount + 1);
  drawPositionArray[static_cast<std::size_t>(drawPositionCount++)] = position;
}

void DrawPositionData::InsertDrawPosition(int index, const Vector3& position) {
  EnsureCapacity(drawPositionCount + 1);
  // Taken only after EnsureCapacity, which may invalidate iterators.
  const auto at = drawPositionArray.begin() + index;
  // The ranges overlap by all but one element, so the points are moved from the end backwards; a
  // forward move would overwrite points not yet moved.
  std::move_backward(at, drawPositionArray.begin() + drawPositionCount, drawPositionArray.begin() + drawPositionCount + 1);
  *at = position;
  ++drawPositionCount;
}

// The first copy stays as a sample, the second is the pen point that later calls move. During a
// stroke the former pen point stays where it is and becomes part of the line.
void DrawPositionData::BeginDraw(const Vector3& position) {
  AddDrawPosition(position);
  AddDrawPosition(position);
}

// With spacing 1, the last sample at x = 0 and position at x = 2.5, this inserts samples at 1 and
// 2 and puts the pen at 2.5. A next call with 2.9 is only 0.9 from the last sample, so it just
// moves the pen and returns false.
bool DrawPositionData::Drawing(const Vector3& position) {
  if (drawPositionCount < 2) throw engine::InvalidOperationException("Drawing needs a stroke begun by BeginDraw.");
  // The last sample is the point before the pen point. It is copied because an insertion can move
  // the buffer.
  Vector3 last = drawPositionArray[static_cast<std::size_t>(drawPositionCount - 2)];
  int inserted = 0;
  while (Vector3Extensions::MagnitudeNotSqrt(position - last) >= drawUpdateDistance2_) {
    if (inserted == MaxSamplesPerCall) {
      engine::Debug::LogWarning("DrawPositionData: sampling stopped after " + std::to_string(MaxSamplesPerCall) +
                                " points in one call.");
      // The pen still jumps to position below, and the next call goes on sampling from the last
      // point inserted here.
      break;
    }
    const Vector3 sample = last + (position - last).normalized() * drawUpdateDistance_;
    // Far from the origin a step of d can vanish in rounding; stop rather than repeat a point.
    if (sample.Equals(last)) break;
    InsertDrawPosition(drawPositionCount - 1, sample);
    last = sample;
    ++inserted;
  }
  drawPositionArray[static_cast<std::size_t>(drawPositionCount - 1)] = position;
  return inserted > 0;
}

// Adds at most one point a call, so samples can lie further apart than the spacing: with spacing
// 1, a jump of 2.5 commits just its end.
bool DrawPositionData::DrawingSimple(const Vector3& position) {
  if (drawPositionCount < 2)
    throw engine::InvalidOperationException("DrawingSimple needs a stroke begun by BeginDraw.");
  const Vector3 last = drawPositionArray[static_cast<std::size_t>(drawPositionCount - 2)];
  const bool commit = Vector3Extensions::MagnitudeNotSqrt(position - last) >= drawUpdateDistance2_;
  // The insertion raises the count, so the line below still writes the pen point; after a commit,
  // position is there twice, as after BeginDraw.
  if (commit) InsertDrawPosition(drawPositionCount - 1, position);
  drawPositionArray[static_cast<std::size_t>(drawPositionCount - 1)] = position;
  return commit;
}

// Copies only the points in use and leaves the buffer for the next stroke. Without a stroke in
// progress it stores an empty one, which takes a number too.
void DrawPositionData::EndDraw() {
  std::vector<Vector3> stroke(drawPositionArray.begin(), drawPositionArray.begin() + drawPositionCount);
  // After AllReset the earlier strokes are overwritten in turn.
  if (static_cast<std::size_t>(drawCounter) < resultDrawPositionArray.size())
    resultDrawPositionArray[static_cast<std::size_t>(drawCounter)] = std::move(stroke);
  else
    resultDrawPositionArray.push_back(std::move(stroke));
  // The counter stays within the size of the list, so each index below it has a stored stroke.
  ++drawCounter;
  drawPositionCount = 0;
}

// With two finished strokes and one in progress this is 3, and the stroke in progress has index 2.
int DrawPositionData::DrawCount() const { return drawCounter + (drawPositionCount > 0 ? 1 : 0); }

int DrawPositionData::CheckStroke(int index) const {
  if (index < 0 || index >= DrawCount())
    throw engine::ArgumentOutOfRangeException("There is no stroke " + std::to_string(index) + "; there are " +
                                              std::to_string(DrawCount()) + ".");
  return index;
}

std::vector<Vector3>& DrawPositionData::FinishedStroke(int index) {
  if (index < 0 || index >= drawCounter)
    throw engine::ArgumentOutOfRangeException("There is no finished stroke " + std::to_string(index) + "; there are " +
                                              std::to_string(drawCounter) + ".");
  return resultDrawPositionArray[static_cast<std::size_t>(index)];
}

const std::vector<Vector3>& DrawPositionData::GetPositions(int index) const {
  CheckStroke(index);
  if (index == drawCounter) return drawPositionArray;
  // A later EndDraw that makes the list grow can invalidate this reference.
  return resultDrawPositionArray[static_cast<std::size_t>(index)];
}

int DrawPositionData::GetPositionCount(int index) const {
  CheckStroke(index);
  if (index == drawCounter) return drawPositionCount;
  return static_cast<int>(resultDrawPositionArray[static_cast<std::size_t>(index)].size());
}

float DrawPositionData::GetLength(int index) const { return PolylineLength(GetPositions(index), GetPositionCount(index)); }

// Measures the whole stroke on each call; for many lookups on one stroke, the static form with a
// length computed once is cheaper.
Vector3 DrawPositionData::Lerp(int index, float t) const {
  return Lerp(GetPositions(index), GetPositionCount(index), GetLength(index), t);
}

// Walks the segments, taking their lengths off the distance until the rest falls inside one. For
// points at x = 0, 3 and 10 with length 10 and t = 0.5, the distance 5 loses 3, and the remaining
// 2 of 7 gives x = 5.
Vector3 DrawPositionData::Lerp(std::span<const Vector3> array, int count, float length, float t) {
  if (count < 1) throw engine::Exception("Lerp needs at least one point.");
  CheckCount(array, count);
  if (count == 1 || t <= 0) return array[0];
  if (t >= 1) return array[static_cast<std::size_t>(count - 1)];
  float remaining = length * t;
  for (int i = 1; i < count; ++i) {
    const Vector3& a = array[static_cast<std::size_t>(i - 1)];
    const Vector3& b = array[static_cast<std::size_t>(i)];
    const float s = Vector3::Distance(a, b);
    if (s >= remaining) return a + (b - a) * engine::Mathf::Clamp01(SegmentFraction(remaining, s));
    remaining -= s;
  }
  // Reached when rounding, or a length greater than that of the points, leaves some distance after
  // the last segment; a NaN t ends here too.
  return array[static_cast<std::size_t>(count - 1)];
}

void DrawPositionData::LerpSplit(int index, int splitCount, const SplitCallback& callback) const {
  LerpSplit(splitCount, GetPositions(index), GetPositionCount(index), GetLength(index), callback);
}

// Goes over the points once: i and r are kept from one number to the next, r being the distance
// from the start of the current segment. For x = 0, 3 and 10, length 10 and four parts, the step
// is 2.5 and the calls get 0, 2.5, 5, 7.5 and 10.
void DrawPositionData::LerpSplit(int splitCount, std::span<const Vector3> array, int count, float length,
                                 const SplitCallback& callback) {
  if (count < 1) return;
  CheckCount(array, count);
  callback(0, array[0]);
  // Number 0 is then the only call.
  if (splitCount < 1 || count == 1) return;
  if (splitCount != 1) {
    // A stroke ended right after BeginDraw looks like this; its inner numbers get the first point.
    if (count == 2 && Vector3Extensions::MagnitudeNotSqrt(array[1] - array[0]) < CoincidentSqrDistance) {
      for (int k = 1; k < splitCount; ++k) callback(k, array[0]);
    } else {
      const float step = length / static_cast<float>(splitCount);
      float r = 0;
      int i = 1;
      for (int k = 1; k < splitCount; ++k) {
        r += step;
        bool placed = false;
        while (i < count) {
          const Vector3& a = array[static_cast<std::size_t>(i - 1)];
          const Vector3& b = array[static_cast<std::size_t>(i)];
          const float s = Vector3::Distance(a, b);
          if (s >= r) {
            callback(k, a + (b - a) * SegmentFraction(r, s));
            placed = true;
            break;
          }
          r -= s;
          ++i;
        }
        if (!placed) break;  // past the last point: no call for this or any later number
      }
    }
  }
  // Uses the stored end, also after the loop stopped early, so rounding in the steps doesn't shift
  // it.
  callback(splitCount, array[static_cast<std::size_t>(count - 1)]);
}

Vector3 DrawPositionData::NearestPointOnLinesSegment(int index, const Vector3& p) const {
  return NearestPointOnLinesSegment(GetPositions(index), GetPositionCount(index), p);
}

Vector3 DrawPositionData::NearestPointOnLinesSegment(std::span<const Vector3> positionArray, int count,
                                                     const Vector3& p) {
  if (count < 1) throw engine::Exception("NearestPointOnLinesSegment needs at least one point.");
  CheckCount(positionArray, count);
  if (count == 1) return positionArray[0];
  Vector3 best = NearestOnSegment(positionArray[0], positionArray[1], p);
  float bestDistance = Vector3::Distance(best, p);
  for (int i = 2; i < count; ++i) {
    const Vector3 candidate =
        NearestOnSegment(positionArray[static_cast<std::size_t>(i - 1)], positionArray[static_cast<std::size_t>(i)], p);
    const float d = Vector3::Distance(candidate, p);
    // The strict comparison keeps the earlier segment when two are equally near.
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

void DrawPositionData::MoveShiftZeroOrigin(int index) {
  std::vector<Vector3>& stroke = FinishedStroke(index);
  if (stroke.empty()) return;
  // The negation makes a temporary, so the shift stays the same while the loop changes the first
  // point itself.
  MoveShift(index, -stroke.front());
}

void DrawPositionData::MoveShift(int index, const Vector3& diff) {
  for (Vector3& p : FinishedStroke(index)) p += diff;
}

// Scales about the origin, not about the start of the stroke; call MoveShiftZeroOrigin first to
// keep the start in place.
void DrawPositionData::ChangeScale(int index, float scale) {
  for (Vector3& p : FinishedStroke(index)) p *= scale;
}

}  // namespace Pimzu::Utilities::Draw
