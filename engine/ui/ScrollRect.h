#pragma once
// A scroll view: dragging moves the content inside the viewport; after release the content
// coasts (inertia) and springs back into bounds (elastic) in LateUpdate, on real time.
// Elasticity acts only while the content is out of bounds. The normalised positions are
// 0 at the left/bottom and 1 at the right/top; their setters do not clamp.
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;
template <class C>
class TypeBuilder;

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Event<Vector2> onValueChanged;

  Ref<RectTransform> content() const { return content_; }
  void set_content(const Ref<RectTransform>& v) { content_ = v; }
  // Empty means the scroll view's own rectangle.
  Ref<RectTransform> viewport() const { return viewport_; }
  void set_viewport(const Ref<RectTransform>& v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType v) { movementType_ = v; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float v) { decelerationRate_ = v; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void set_scrollSensitivity(float v) { scrollSensitivity_ = v; }
  Vector2 velocity() const { return velocity_; }
  void set_velocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero; }

  Vector2 normalizedPosition() const;
  void set_normalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  Ref<RectTransform> viewRect() const;
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void Awake() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<ScrollRect>& t);

 protected:
  virtual void SetContentAnchoredPosition(const Vector2& position);
  virtual void SetNormalizedPosition(float value, int axis);
  void UpdateBounds() const;
  // How far the content must move (by axis) to come back into bounds after moving by delta.
  Vector2 CalculateOffset(const Vector2& delta) const;
  void EngineDisable() override;

  mutable Bounds contentBounds_;
  mutable Bounds viewBounds_;

 private:
  static float RubberDelta(float overStretching, float viewSize);
  bool IsActiveForInput() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_{0, 0};
  Vector2 contentStartPosition_{0, 0};
  Vector2 prevPosition_{0, 0};
  Bounds prevContentBounds_;
  Bounds prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine
