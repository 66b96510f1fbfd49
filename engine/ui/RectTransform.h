#pragma once
// The UI's transform: a rectangle placed by anchors in its parent's rectangle.
//
// The anchored position is the pivot's offset from the anchor reference point; it is kept
// exactly as set, and the local position follows it. A move of the local position made
// through the plain transform moves the anchored position by the same amount. Changing a
// rectangle (size, anchors, pivot) keeps the anchored positions of the rectangles under it,
// which move with the parent's edges. SetParent(p, false) keeps the anchored values under
// the new parent; SetParent(p, true) keeps the world position.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(const Vector2& v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(const Vector2& v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(const Vector2& v);

  Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& v);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& v);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void set_offsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void set_offsetMax(const Vector2& v);

  // Local rectangle, relative to the pivot.
  Rect rect() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, inset from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // The anchored position that puts the pivot on a point of the parent's local space
  // (relative to the parent's pivot).
  Vector2 AnchoredPositionAt(const Vector2& parentLocalPoint) const;
  // The parent's rectangle, or an empty one at the origin when the parent is no rectangle.
  Rect parentRect() const;

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  Vector2 AnchorReference() const;
  // Takes in moves of the local position made through the plain transform.
  void Sync() const;
  // Puts the local position where the anchored position says.
  void Place();
  // The rectangles under this one follow a change of its rectangle.
  void PlaceChildren();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchored_{0, 0};
  mutable Vector2 syncedLocal_{0, 0};  // the local x, y that matches anchored_
  mutable const Transform* syncedParent_ = nullptr;
  mutable bool initialized_ = false;
};

}  // namespace engine
