/*
 * Lays out a rectangle against its parent through anchors, pivot, size delta and an anchored
 * position, and keeps that in step with the plain local position of Transform. The anchored
 * position is the stored truth, and the local x, y are derived from it by Place. Code may also
 * write the local position directly, so readers and setters first call Sync to take such moves in.
 * Setters then change their value, call Place, and call PlaceChildren when the rectangle's size or
 * pivot may have changed, since children are anchored to that rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// Without a RectTransform parent this is a default Rect, against which the anchors are then
// resolved.
Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parentPtr())) return p->rect();
  return Rect{};
}

// The point in parent space where the anchored position is zero: the pivot's share of the way
// between the anchors. In a 200 x 100 parent with a centred pivot, both anchors at (0, 1) give
// (-100, 50).
Vector2 RectTransform::AnchorReference() const {
  Rect pr = parentRect();
  Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return pr.position() + Vector2::Scale(pr.size(), a);
}

// The size is the parent's share between the anchors plus sizeDelta, and the pivot is the local
// origin. With anchors 0 to 1 in a parent 200 wide, a sizeDelta of -20 gives width 180, and a
// pivot of 0.5 puts xMin at -90.
Rect RectTransform::rect() const {
  Vector2 size = Vector2::Scale(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-Vector2::Scale(pivot_, size), size);
}

// Runs from const getters too, so a read can update the cached state. A new parent means a new
// reference point, so the anchored position is computed afresh; otherwise only the distance moved
// since the last sync is added.
void RectTransform::Sync() const {
  Vector2 local = XY(localPosition());
  if (!initialized_ || parentPtr() != syncedParent_) {
    initialized_ = true;
    syncedParent_ = parentPtr();
    anchored_ = local - AnchorReference();
  } else if (!Same(local, syncedLocal_)) {
    anchored_ += local - syncedLocal_;
  }
  syncedLocal_ = local;
}

void RectTransform::Place() {
  Sync();
  Vector2 want = anchored_ + AnchorReference();
  Vector3 lp = localPosition();
  if (!Same(XY(lp), want)) set_localPosition(Vector3{want.x, want.y, lp.z});
  // Recorded so that the next Sync does not take this placement for an outside move and add it
  // again.
  syncedLocal_ = want;
}

// Goes down only through RectTransform children; a plain Transform ends the walk on its branch.
void RectTransform::PlaceChildren() {
  for (Transform* c : children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(c)) {
      rt->Place();
      rt->PlaceChildren();
    }
  }
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  Vector2 local = XY(localPosition());
  if (!initialized_) {
    // Taking the place of a plain transform: its local x, y become the anchored position
    // (an object built in content gives "position" for that, or nothing for (0, 0)).
    initialized_ = true;
    anchored_ = local;
  } else if (worldPositionStays) {
    anchored_ = local - AnchorReference();
  } else {
    // The local values were kept: keep the anchored ones under the new parent (taking in
    // any move of the local position made before).
    if (!Same(local, syncedLocal_)) anchored_ += local - syncedLocal_;
  }
  // Parent and local position must be recorded before Place, whose Sync would otherwise see a new
  // parent and recompute the anchored position just decided above.
  syncedParent_ = parentPtr();
  syncedLocal_ = local;
  Place();
  PlaceChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

// The children need no placing here, because the move changes neither size nor pivot.
void RectTransform::set_anchoredPosition(const Vector2& v) {
  Sync();
  anchored_ = v;
  Place();
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return Vector3{a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(const Vector3& v) {
  Sync();
  anchored_ = Vector2(v.x, v.y);
  Vector3 lp = localPosition();
  // Only z changes at this point. Writing the new x, y here would make the Sync in Place count
  // them as a further move.
  if (lp.z != v.z) set_localPosition(Vector3{lp.x, lp.y, v.z});
  Place();
}

void RectTransform::set_anchorMin(const Vector2& v) {
  Sync();
  anchorMin_ = v;
  Place();
  PlaceChildren();
}

void RectTransform::set_anchorMax(const Vector2& v) {
  Sync();
  anchorMax_ = v;
  Place();
  PlaceChildren();
}

void RectTransform::set_pivot(const Vector2& v) {
  Sync();
  pivot_ = v;
  Place();
  PlaceChildren();
}

void RectTransform::set_sizeDelta(const Vector2& v) {
  Sync();
  sizeDelta_ = v;
  Place();
  PlaceChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves the lower left corner and leaves offsetMax where it is. With size 100, pivot 0.5 and
// anchored 0, going from -50 to -30 gives size 80 and anchored 10, so offsetMax stays 50.
void RectTransform::set_offsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  Sync();
  sizeDelta_ -= offset;
  anchored_ += Vector2::Scale(offset, Vector2::one - pivot_);
  Place();
  PlaceChildren();
}

void RectTransform::set_offsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  Sync();
  sizeDelta_ += offset;
  anchored_ += Vector2::Scale(offset, pivot_);
  Place();
  PlaceChildren();
}

// Solves the formula of rect() for sizeDelta: a size of 50 with anchors 0 to 1 in a parent 200
// wide needs -150.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 sd = sizeDelta_;
  sd[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  set_sizeDelta(sd);
}

// Both anchors collapse onto the chosen edge, so sizeDelta becomes the size itself. For the right
// edge, inset 10, size 40 and pivot 0.5 give anchored -30, which puts the right side at -10.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  Sync();
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchored_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Place();
  PlaceChildren();
}

Vector2 RectTransform::AnchoredPositionAt(const Vector2& parentLocalPoint) const {
  return parentLocalPoint - AnchorReference();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Sync();
  auto c = GetLocalCorners();
  for (auto& v : c) v = TransformPoint(v);
  return c;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  auto c = GetWorldCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<std::size_t>(i)];
}

ENGINE_TYPE(RectTransform) {
  t.Base<Transform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::set_pivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition);
}

}  // namespace engine
