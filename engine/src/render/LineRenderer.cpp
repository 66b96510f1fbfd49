/*
 * Holds a line's points and look, and computes the box used to cull it. Setters store the value
 * and then call Touch. The number of points changes only through set_positionCount and
 * SetPositionList; SetPosition and SetPositions write inside the existing list. The type
 * registration at the end exposes the same setters to reflection, so values set that way follow
 * the same rules.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {
void CheckIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw ArgumentOutOfRangeException("LineRenderer: position " + std::to_string(index) + " of " +
                                      std::to_string(count));
}
// Limits a vertex count to 0..90: -3 becomes 0 and 120 becomes 90.
int Vertices(int n) { return n < 0 ? 0 : (n > 90 ? 90 : n); }
}  // namespace

// Growing keeps the old points and appends default ones; shrinking drops the tail.
void LineRenderer::set_positionCount(int count) {
  if (count < 0) throw ArgumentOutOfRangeException("LineRenderer.positionCount: " + std::to_string(count) + " is negative");
  positions_.resize(static_cast<std::size_t>(count));
  Touch();
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  CheckIndex(index, positionCount());
  positions_[static_cast<std::size_t>(index)] = position;
  Touch();
}

Vector3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index, positionCount());
  return positions_[static_cast<std::size_t>(index)];
}

// Never changes the count. With three stored points, five given ones fill the three and the rest
// are ignored; two given ones leave the third as it was.
void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  const std::size_t n = std::min(positions.size(), positions_.size());
  std::copy_n(positions.begin(), n, positions_.begin());
  Touch();
}

// Fills as much of out as there are points and returns how many were written; the rest of out is
// untouched.
int LineRenderer::GetPositions(std::span<Vector3> out) const {
  const std::size_t n = std::min(out.size(), positions_.size());
  std::copy_n(positions_.begin(), n, out.begin());
  return static_cast<int>(n);
}

// Unlike SetPositions, this takes over the length of the list too.
void LineRenderer::SetPositionList(const std::vector<Vector3>& positions) {
  positions_ = positions;
  Touch();
}

void LineRenderer::set_startWidth(float w) {
  startWidth_ = w;
  Touch();
}
void LineRenderer::set_endWidth(float w) {
  endWidth_ = w;
  Touch();
}
void LineRenderer::set_widthMultiplier(float m) {
  widthMultiplier_ = m;
  Touch();
}
void LineRenderer::set_startColor(const Color& c) {
  startColor_ = c;
  Touch();
}
void LineRenderer::set_endColor(const Color& c) {
  endColor_ = c;
  Touch();
}
void LineRenderer::set_useWorldSpace(bool world) {
  useWorldSpace_ = world;
  Touch();
}
void LineRenderer::set_loop(bool loop) {
  loop_ = loop;
  Touch();
}
void LineRenderer::set_numCapVertices(int n) {
  numCapVertices_ = Vertices(n);
  Touch();
}
void LineRenderer::set_numCornerVertices(int n) {
  numCornerVertices_ = Vertices(n);
  Touch();
}

// Half the larger end width. Signs are dropped because a negative width still spreads the ribbon:
// widths 1 and -3 with multiplier 2 give 3. A product that isn't finite counts as 0, which keeps
// the box finite on that account.
float LineRenderer::HalfWidth() const {
  const float w = std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_);
  return std::isfinite(w) ? w * 0.5f : 0.0f;
}

Bounds LineRenderer::bounds() const {
  const Transform& t = owner()->transformRef();
  // Without points there is nothing to enclose, so the box is empty and sits at the transform.
  if (positions_.empty()) return Bounds(t.position(), Vector3());
  const Matrix4x4 m = t.localToWorldMatrix();
  // Matches the choice of space in LineCollector::BuildLine; the two must agree or visible lines
  // would be culled.
  auto world = [&](const Vector3& p) { return useWorldSpace_ ? p : m.MultiplyPoint3x4(p); };
  Bounds out(world(positions_[0]), Vector3());
  for (const auto& p : positions_) out.Encapsulate(world(p));
  // The points alone leave out the ribbon's thickness, so the full greatest width is added.
  out.Expand(2.0f * HalfWidth());
  return out;
}

// Gives reflection the points as one value. Get returns a copy; Set goes through SetPositionList,
// so the count follows the incoming list.
struct LineRendererFields {
  static std::vector<Vector3> Get(const LineRenderer& r) { return r.positions_; }
  static void Set(LineRenderer& r, const std::vector<Vector3>& p) { r.SetPositionList(p); }
};

ENGINE_TYPE(LineRenderer) {
  t.Base<Renderer>()
      .Property("positions", &LineRendererFields::Get, &LineRendererFields::Set)
      .Property("startWidth", &LineRenderer::startWidth, &LineRenderer::set_startWidth)
      .Property("endWidth", &LineRenderer::endWidth, &LineRenderer::set_endWidth)
      .Property("widthMultiplier", &LineRenderer::widthMultiplier, &LineRenderer::set_widthMultiplier)
      .Property("startColor", &LineRenderer::startColor, &LineRenderer::set_startColor)
      .Property("endColor", &LineRenderer::endColor, &LineRenderer::set_endColor)
      .Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::set_useWorldSpace)
      .Property("loop", &LineRenderer::loop, &LineRenderer::set_loop)
      .Property("numCapVertices", &LineRenderer::numCapVertices, &LineRenderer::set_numCapVertices)
      .Property("numCornerVertices", &LineRenderer::numCornerVertices, &LineRenderer::set_numCornerVertices);
}

}  // namespace engine
