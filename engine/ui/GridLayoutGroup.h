/*
 * Keeps the settings of a grid and overrides ApplyLayout to place the children. The setters store
 * their value and start no layout themselves, so a change shows when layout groups are next
 * applied: at an input step, before drawing or through Canvas::ForceUpdateCanvases.
 */
#pragma once
// Children in cells of cellSize with spacing, filled from startCorner along startAxis;
// the column (or row) count follows the rectangle unless constrained.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  // The numbers split into two bits: value % 2 is 1 for the right corners and value / 2 is 1 for
  // the lower ones, so LowerRight is 1 + 2 = 3.
  enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(const Vector2& v) { cellSize_ = v; }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(const Vector2& v) { spacing_ = v; }
  Corner startCorner() const { return startCorner_; }
  void set_startCorner(Corner v) { startCorner_ = v; }
  Axis startAxis() const { return startAxis_; }
  void set_startAxis(Axis v) { startAxis_ = v; }
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint v) { constraint_ = v; }
  // At least 1.
  int constraintCount() const { return constraintCount_; }
  void set_constraintCount(int v) { constraintCount_ = v < 1 ? 1 : v; }

  void ApplyLayout() override;

  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  // Matters once constraint_ leaves Flexible.
  int constraintCount_ = 2;
};

}  // namespace engine
