/*
 * Each LateUpdate ages the recorded points, appends the current position, trims the old end and
 * passes one rebuilt list to the line renderers. worldList lives on between frames, while
 * localList is refilled each time. Points inserted or shifted in between show at the next
 * LateUpdate.
 */
#include "pimzu/Utilities/LimitTrailRenderer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/LineRenderer.h"
#include "pimzu/Extensions/Vector3Extensions.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

// Starting empty keeps the line from stretching back to where the object was before it was
// disabled.
void LimitTrailRenderer::OnEnable() { worldList.clear(); }

void LimitTrailRenderer::InsertPosition(const Vector3& position, float deltaTime) {
  worldList.push_back({deltaTime, position});
}

void LimitTrailRenderer::AddPosition(const Vector3& value) {
  for (Point& p : worldList) p.position = p.position + value;
}

void LimitTrailRenderer::LateUpdate() {
  const float dt = Time::deltaTime();
  for (Point& p : worldList) p.age += dt;
  const Vector3 current = transform()->position();
  // Added after the ageing loop, so the newest point enters at age 0.
  worldList.push_back({0, current});
  // The oldest goes while the one after it is too old as well: two points always stay.
  while (worldList.size() >= 3 && worldList[1].age > time) worldList.pop_front();

  localList.clear();
  const float budget = length * length;
  float s = 0;
  for (auto it = worldList.rbegin(); it != worldList.rend(); ++it) {
    // Tested before the push, so the point that exceeds the budget is still drawn: with length 10
    // and points 0, 6, 9 and 12 away, s runs 0, 36, 117 and the fourth is left out.
    if (s > budget) break;
    localList.push_back(it->position);
    s += Vector3Extensions::MagnitudeNotSqrt(it->position - current);
  }

  const std::size_t n = localList.size();
  if (n >= 2) {
    float t = 0;
    for (std::size_t i = 0; i + 2 < n; ++i) t += Vector3::Distance(localList[i], localList[i + 1]);
    if (t > length) {
      const Vector3 a = localList[n - 2];
      const Vector3 last = localList[n - 1];
      // Nothing sensible to scale by when the sum is no longer than the segments.
      const float divisor = std::sqrt(s) - t;
      if (divisor > 1e-6f) localList[n - 1] = a + (last - a) * (length - t) / divisor;
    }
  }

  const std::vector<Vector3> positions(localList.begin(), localList.end());
  for (const Ref<LineRenderer>& line : lineRendererArray) {
    if (!line) continue;
    line->set_positionCount(static_cast<int>(positions.size()));
    line->SetPositions(positions);
  }
}

ENGINE_TYPE(LimitTrailRenderer) {
  t.Base<MonoBehaviour>()
      .Field("time", &LimitTrailRenderer::time)
      .Field("length", &LimitTrailRenderer::length)
      .Field("lineRendererArray", &LimitTrailRenderer::lineRendererArray);
}
