#pragma once
// Records the world positions of its object each frame, drops them by age and by a
// distance budget, and hands what is left (newest first) to its line renderers, so that a
// line follows the object like a trail. The budget adds up squared distances from the
// current position (not segment lengths); the last point drawn is pulled in towards the
// one before so that the trail keeps to `length`.
#include <deque>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}  // namespace engine

class LimitTrailRenderer : public engine::MonoBehaviour {
 public:
  struct Point {
    float age = 0;
    engine::Vector3 position;
  };

  void OnEnable() override;
  void LateUpdate() override;

  // A newest point at position, already deltaTime old.
  void InsertPosition(const engine::Vector3& position, float deltaTime);
  // Moves every recorded point by value (ages unchanged).
  void AddPosition(const engine::Vector3& value);

  const std::deque<Point>& points() const { return worldList; }

  // Editor settings.
  float time = 1;     // age limit of recorded points, seconds
  float length = 10;  // distance budget, world units
  std::vector<engine::Ref<engine::LineRenderer>> lineRendererArray;

 private:
  std::deque<Point> worldList;             // oldest first
  std::vector<engine::Vector3> localList;  // drawn this frame, newest first
};
