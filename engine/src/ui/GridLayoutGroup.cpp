/*
 * Places child rectangles in a grid of equal cells. ApplyLayout first settles how many columns and
 * rows there are, from the constraint or from the room available, then cuts that down to what the
 * children use, offsets the resulting block inside the rectangle, and sets each child's position
 * and size on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>

#include "engine/base/Numeric.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<GridLayoutGroup::Corner> {
  static constexpr bool defined = true;
  static constexpr std::pair<GridLayoutGroup::Corner, const char*> names[] = {
      {GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
      {GridLayoutGroup::Corner::UpperRight, "UpperRight"},
      {GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
      {GridLayoutGroup::Corner::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<GridLayoutGroup::Axis> {
  static constexpr bool defined = true;
  static constexpr std::pair<GridLayoutGroup::Axis, const char*> names[] = {
      {GridLayoutGroup::Axis::Horizontal, "Horizontal"}, {GridLayoutGroup::Axis::Vertical, "Vertical"}};
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
  static constexpr bool defined = true;
  static constexpr std::pair<GridLayoutGroup::Constraint, const char*> names[] = {
      {GridLayoutGroup::Constraint::Flexible, "Flexible"},
      {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
      {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}};
};

void GridLayoutGroup::ApplyLayout() {
  const auto& children = rectChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  Rect r = rectTransform().rect();
  int cellsX = 1, cellsY = 1;
  // Cells that fit along one axis, at least 1. n cells have only n - 1 gaps, so one spacing is
  // added to the room: 320 wide with cells of 100 and spacing 10 gives 330.001 / 110, so 3. The
  // 0.001 keeps rounding error from losing the last cell. A step of zero or less counts as
  // unlimited, and the clamps below bring it down to the child count.
  auto fit = [&](float room, float cell, float space, int pad) {
    if (cell + space <= 0) return INT_MAX;
    return Mathf::Max(1, Mathf::FloorToInt((room - static_cast<float>(pad) + space + 0.001f) / (cell + space)));
  };
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    // Rounds up: 7 children in 3 columns need 3 rows. With no more children than columns, one row
    // stays.
    if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = fit(r.width, cellSize_.x, spacing_.x, padding_.horizontal());
    cellsY = fit(r.height, cellSize_.y, spacing_.y, padding_.vertical());
  }
  // Relies on the enumerators' values: odd ones are the right corners, and 2 and 3 the lower ones.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  auto ceilDiv = [](int a, int b) { return a / b + (a % b > 0 ? 1 : 0); };
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = cellsX;
    // The main axis never counts more cells than there are children, so 2 children in a 3-column
    // grid make a block 2 wide, and the start offset is worked out for that width.
    actualX = Mathf::Clamp(cellsX, 1, count);
    actualY = Mathf::Clamp(cellsY, 1, ceilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = Mathf::Clamp(cellsY, 1, count);
    actualX = Mathf::Clamp(cellsX, 1, ceilDiv(count, perMainAxis));
  }
  // Size of the used block, without padding: 3 columns of 100 with spacing 10 take 320.
  Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis_ == Axis::Horizontal) {
      // The main axis fills first: with 3 per row, child 3 lands at column 0, row 1.
      px = i % perMainAxis;
      py = i / perMainAxis;
    } else {
      px = i / perMainAxis;
      py = i % perMainAxis;
    }
    // Mirrors the cell when filling starts at the right or the bottom: in a block 3 wide, column 0
    // becomes column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform& c = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(c, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
    SetChildAlongAxis(c, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
  }
}

// constraintCount is written through its setter; the other fields are bound to their members
// directly.
void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize_)
      .Field("spacing", &GridLayoutGroup::spacing_)
      .Field("startCorner", &GridLayoutGroup::startCorner_)
      .Field("startAxis", &GridLayoutGroup::startAxis_)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
}

ENGINE_TYPE(GridLayoutGroup) { GridLayoutGroup::Reflect(t); }

}  // namespace engine
