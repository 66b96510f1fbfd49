#pragma once
// Records strokes of a moving position as polylines sampled at a fixed spacing, keeps the
// finished strokes, and measures them: length, points along them, nearest points.
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace Pimzu::Utilities::Draw {

class DrawPositionData {
 public:
  // The spacing must stay above the length under which a direction counts as the zero vector.
  static constexpr float MinDrawUpdateDistance = engine::Vector3::kEpsilon;
  // One call samples at most this many points, however far the position jumped.
  static constexpr int MaxSamplesPerCall = 65536;

  DrawPositionData();

  // Sets the spacing d (and d²) for later sampling; d must be greater than
  // MinDrawUpdateDistance (ArgumentOutOfRangeException otherwise).
  void Initialize(float drawUpdateDistance);
  // No stroke in progress and no finished strokes; the buffers keep their capacity.
  void AllReset();

  // Starts (or extends) the stroke in progress with position twice: a sample and the pen point.
  void BeginDraw(const engine::Vector3& position);
  // Samples the path from the last sample towards position at the spacing and moves the pen
  // point there; true when samples were added. Needs a stroke in progress.
  bool Drawing(const engine::Vector3& position);
  // Commits position itself when it is at least the spacing from the last sample; the pen point
  // moves there in any case. True when it was committed.
  bool DrawingSimple(const engine::Vector3& position);
  // Stores the stroke in progress (pen point included) as a finished stroke.
  void EndDraw();

  // Finished strokes, plus one while a stroke is in progress (numbered after them).
  int DrawCount() const;
  // The points of a stroke: for the stroke in progress its buffer, valid up to GetPositionCount.
  const std::vector<engine::Vector3>& GetPositions(int index) const;
  int GetPositionCount(int index) const;
  float GetLength(int index) const;

  engine::Vector3 Lerp(int index, float t) const;
  // The point at fraction t of length along the first count points.
  static engine::Vector3 Lerp(std::span<const engine::Vector3> array, int count, float length, float t);

  using SplitCallback = std::function<void(int, const engine::Vector3&)>;
  // Calls back (0, first point), the splitCount - 1 points spaced length / splitCount apart, and
  // (splitCount, last point).
  void LerpSplit(int index, int splitCount, const SplitCallback& callback) const;
  static void LerpSplit(int splitCount, std::span<const engine::Vector3> array, int count, float length,
                        const SplitCallback& callback);

  engine::Vector3 NearestPointOnLinesSegment(int index, const engine::Vector3& p) const;
  static engine::Vector3 NearestPointOnLinesSegment(std::span<const engine::Vector3> positionArray, int count,
                                                    const engine::Vector3& p);

  // Finished strokes only, in place.
  void MoveShiftZeroOrigin(int index);
  void MoveShift(int index, const engine::Vector3& diff);
  void ChangeScale(int index, float scale);

  float drawUpdateDistance() const { return drawUpdateDistance_; }
  float drawUpdateDistance2() const { return drawUpdateDistance2_; }

 private:
  void AddDrawPosition(const engine::Vector3& position);
  void InsertDrawPosition(int index, const engine::Vector3& position);
  void EnsureCapacity(int count);
  int CheckStroke(int index) const;
  std::vector<engine::Vector3>& FinishedStroke(int index);

  float drawUpdateDistance_ = 0.1f;
  float drawUpdateDistance2_ = 0.01f;
  std::vector<engine::Vector3> drawPositionArray;
  int drawPositionCount = 0;
  std::vector<std::vector<engine::Vector3>> resultDrawPositionArray;
  int drawCounter = 0;
};

}  // namespace Pimzu::Utilities::Draw
