/*
 * Turns visible line renderers into camera-facing ribbons for the transparent pass.
 * CollectRenderer rejects what can't be drawn, then queues a list item with a callback. When that
 * callback runs, BuildLine writes two vertices per point and two triangles per segment into the
 * batch.
 */
#include "engine/src/render/LineCollector.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"

namespace engine {

bool LineCollector::Draws(const Renderer& r) const { return dynamic_cast<const LineRenderer*>(&r) != nullptr; }

void LineCollector::CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) {
  const Bounds bounds = r.bounds();
  if (!pass.frustum.Visible(bounds)) return;
  // The cast is unchecked, so the renderer must be one that Draws accepts.
  auto& line = static_cast<LineRenderer&>(r);
  const Ref<Material> m = r.sharedMaterial();
  // BuildLine needs two points: with a single one its direction would come from world[-1].
  if (line.positionCount() < 2 || !m) return;
  DrawList::Item it = DrawList::StreamedTransparent(*m, res_, pass);
  it.sortingOrder = r.sortingOrder();
  it.distance = pass.Depth(bounds.center);
  // The callback refers to line and pass instead of copying them, so both must outlive its last
  // call.
  list.AddStreamed(it, [&](DrawBatch& out) { BuildLine(line, pass.position, out); });
}

void LineCollector::BuildLine(const LineRenderer& lr, const Vector3& camPos, DrawBatch& out) {
  const auto& pts = lr.positions();
  const int n = static_cast<int>(pts.size());
  const Matrix4x4 model = lr.useWorldSpace() ? Matrix4x4::identity : lr.owner()->transformRef().localToWorldMatrix();
  std::vector<Vector3> world(pts.size());
  for (int i = 0; i < n; ++i) world[i] = model.MultiplyPoint3x4(pts[i]);
  std::uint32_t prevA = 0, prevB = 0;
  for (int i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    // The last point has no successor and reuses the direction of the segment before it.
    const Vector3 dir = i + 1 < n ? world[i + 1] - world[i] : world[i] - world[i - 1];
    const Vector3 toCam = camPos - world[i];
    Vector3 side = Vector3::Cross(dir, toCam);
    const float len = side.magnitude();
    // A segment aimed at the camera, or two equal points, gives a cross product near zero; a fixed
    // axis avoids the division.
    side = len > 1e-6f ? side / len : Vector3(1, 0, 0);
    // Widths 1 to 3 with multiplier 2 give, at t = 0.5, 2 * 2 * 0.5 = 2 to either side.
    const float half = Mathf::Lerp(lr.startWidth(), lr.endWidth(), t) * lr.widthMultiplier() * 0.5f;
    const Color c = Color::Lerp(lr.startColor(), lr.endColor(), t);
    GpuVertex a, b;
    a.position = world[i] - side * half;
    b.position = world[i] + side * half;
    a.uv = Vector2(t, 0);
    b.uv = Vector2(t, 1);
    a.color = b.color = c;
    std::uint32_t ia = out.AddVertex(a), ib = out.AddVertex(b);
    if (i > 0) {
      out.AddTriangle(prevA, ia, ib);
      out.AddTriangle(prevA, ib, prevB);
    }
    prevA = ia;
    prevB = ib;
  }
}

}  // namespace engine
