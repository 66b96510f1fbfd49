/*
 * Moves a content rectangle behind a view by dragging, wheel, inertia and elastic return.
 * UpdateBounds measures both rectangles in the view's space, and CalculateOffset uses those bounds
 * to tell how far the content is out of place. Input handlers move the content at once, while
 * LateUpdate derives velocity during a drag, carries the motion on afterwards and reports changes.
 * Bounds are cached, so UpdateBounds must run before they are used.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<ScrollRect::MovementType> {
  static constexpr bool defined = true;
  static constexpr std::pair<ScrollRect::MovementType, const char*> names[] = {
      {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
      {ScrollRect::MovementType::Elastic, "Elastic"},
      {ScrollRect::MovementType::Clamped, "Clamped"}};
};

namespace {
bool SameBounds(const Bounds& a, const Bounds& b) { return a.center.Equals(b.center) && a.extents.Equals(b.extents); }
}  // namespace

// Without a viewport the component's own rectangle is the view.
Ref<RectTransform> ScrollRect::viewRect() const {
  if (viewport_) return viewport_;
  return transform().As<RectTransform>();
}

// The input handlers rely on this check before they dereference content_.
bool ScrollRect::IsActiveForInput() const { return isActiveAndEnabled() && static_cast<bool>(content_); }

void ScrollRect::UpdateBounds() const {
  auto view = viewRect();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = Bounds(Vector3{vr.center().x, vr.center().y, 0}, Vector3{vr.width, vr.height, 0});
  if (!content_) {
    contentBounds_ = Bounds();
    return;
  }
  // The content's corners in the view's space.
  auto corners = content_->GetWorldCorners();
  // Starting from infinities lets the first corner set both limits. Taking all four covers content
  // that is rotated relative to the view.
  Vector3 mn{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  Vector3 mx{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  for (const Vector3& c : corners) {
    Vector3 p = view->InverseTransformPoint(c);
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  Bounds b(mn, Vector3{0, 0, 0});
  b.Encapsulate(mx);
  Vector3 size = b.size();
  Vector3 center = b.center;
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 pivot = content_->pivot();
  // With a view 100 wide, content from 0 to 60 and pivot x 0, the excess is 40: the center moves
  // from 30 to 50 and the bounds become 0 to 100, keeping the left edge.
  Vector3 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = Bounds(center, size);
}

// Returns the correction that brings the content back to the view's edge once it has moved by
// delta. With a view of 0 to 100 and content of 0 to 300, a delta of 20 gives -20 and a delta of
// -250 gives 50. As the bounds are never smaller than the view, a gap can open on one side only.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset = Vector2::zero;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
  if (horizontal_) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max().x - mx.x;
    float minOffset = viewBounds_.min().x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical_) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max().y - mx.y;
    float minOffset = viewBounds_.min().y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// Resistance grows with the distance and the result stays below viewSize. For a view of 100,
// pulling 100 too far yields about 35.5; the sign follows overStretching.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((Mathf::Abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

// A disabled axis keeps its present value, so callers may pass a full position without checking
// the axes.
void ScrollRect::SetContentAnchoredPosition(const Vector2& position) {
  if (!content_) return;
  Vector2 p = position;
  Vector2 current = content_->anchoredPosition();
  // A position that is no number (from a NaN pointer or velocity) never reaches the content.
  if (!horizontal_ || !std::isfinite(p.x)) p.x = current.x;
  if (!vertical_ || !std::isfinite(p.y)) p.y = current.y;
  if (!p.Equals(current)) {
    content_->set_anchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // A press stops content that is still coasting, even if no drag follows.
  velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsActiveForInput()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2::zero;
  if (auto view = viewRect())
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(),
                                                             pointerStartLocalCursor_);
  // OnDrag measures from these two starting values instead of adding up steps, so errors do not
  // build up over a long drag.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActiveForInput()) return;
  auto view = viewRect();
  Vector2 localCursor;
  if (!view || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                         eventData.pressEventCamera(), localCursor))
    return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
  // CalculateOffset expects a movement from the current bounds, hence the subtraction of the
  // present position.
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  // The offset has put the content on the edge, and this lets part of the pull through again.
  // Pulled 100 beyond the left edge of a view 100 wide, it ends about 35.5 beyond.
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveForInput()) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;  // the wheel's down is positive, the UI's up is
  // With a single scrolling axis the larger of the two deltas drives it, so a sideways wheel also
  // moves a vertical list.
  if (vertical_ && !horizontal_) {
    if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  // Elastic content may overshoot here; LateUpdate then brings it back.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::Awake() { UpdateBounds(); }

// Runs the motion after the frame's updates, then compares the outcome with the last recorded
// state to decide on the callback.
void ScrollRect::LateUpdate() {
  if (!content_) return;
  UpdateBounds();
  // Unscaled time keeps scrolling independent of the game's time scale.
  float dt = owner()->world().time().unscaledDeltaTime;
  for (int axis = 0; axis < 2; ++axis)
    if (!std::isfinite(velocity_[axis])) velocity_[axis] = 0;
  Vector2 offset = CalculateOffset(Vector2::zero);
  // A zero step would divide by zero in the velocity estimate below.
  if (dt > 0) {
    if (!dragging_ && (!offset.Equals(Vector2::zero) || !velocity_.Equals(Vector2::zero))) {
      Vector2 position = content_->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
          // Springs back only while out of bounds.
          float speed = velocity_[axis];
          // The target is the edge itself, current plus offset. SmoothDamp also updates speed,
          // which is kept as the velocity for the next frame.
          float current = content_->anchoredPosition()[axis];
          position[axis] = Mathf::SmoothDamp(current, current + offset[axis], speed, elasticity_, Mathf::Infinity, dt);
          if (Mathf::Abs(speed) < 1) speed = 0;
          velocity_[axis] = speed;
        } else if (inertia_) {
          // The rate is the fraction of velocity left after one second, which makes the slowdown
          // independent of the frame rate: a rate of 0.25 over half a second halves it. Below 1
          // unit per second the motion ends.
          velocity_[axis] *= Mathf::Pow(decelerationRate_, dt);
          if (Mathf::Abs(velocity_[axis]) < 1) velocity_[axis] = 0;
          position[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0;
        }
      }
      if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
      Vector2 newVelocity = (content_->anchoredPosition() - prevPosition_) / dt;
      // Blends instead of replacing, so one uneven frame does not decide the throw: at dt 0.02 the
      // new value counts for a fifth. Holding the pointer still lets the velocity fade before
      // release.
      velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
  }
  Vector2 anchored = content_->anchoredPosition();
  if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
      !anchored.Equals(prevPosition_)) {
    // The first pass only records the state, so listeners are not called for the initial layout.
    bool first = !hasPrev_;
    hasPrev_ = true;
    prevPosition_ = anchored;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    // The previous values are stored before this call, so content moved by a listener is noticed
    // in the next LateUpdate.
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  return Vector2{horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::set_normalizedPosition(const Vector2& v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// 0 shows the content's left edge and 1 its right edge. With content 300 wide starting at -50 and
// a view of 0 to 100, this is 50 / 200 = 0.25.
float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  // With nothing hidden the division would be by about zero, so only the two end values are
  // returned.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
  return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
  return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

// The inverse of the getters: for 200 hidden units and a view starting at 0, 0.25 asks for a
// content minimum of -50. The value is not clamped, and values that are not finite are ignored.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content_ || !std::isfinite(value)) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  float contentMin = viewBounds_.min()[axis] - value * hidden;
  Vector3 local = content_->localPosition();
  float newLocal = local[axis] + contentMin - contentBounds_.min()[axis];
  // Skips tiny corrections, which would otherwise also reset the velocity.
  if (Mathf::Abs(local[axis] - newLocal) > 0.01f) {
    local[axis] = newLocal;
    // Writes the local position directly; the RectTransform takes the move into its anchored
    // position at its next Sync.
    content_->set_localPosition(local);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

void ScrollRect::EngineDisable() {
  MonoBehaviour::EngineDisable();
  // Ends any drag and motion, so enabling the component again does not resume them.
  dragging_ = false;
  velocity_ = Vector2::zero;
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Base<MonoBehaviour>()
      .Requires<RectTransform>()
      .Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movementType_)
      .Field("elasticity", &ScrollRect::elasticity_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

ENGINE_TYPE(ScrollRect) { ScrollRect::Reflect(t); }

}  // namespace engine
