/*
 * Places child rectangles in a row or a column. Lay takes the active children from LayoutGroup and
 * runs SetChildrenAlongAxis once per axis: across the stacking direction each child is fitted into
 * the same span, along it the sizes are summed first and a running position is then walked through
 * the children. GetChildSizes feeds both cases, and LayoutGroup turns the resulting offsets into
 * anchored positions.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// A child whose size is not controlled reports its own sizeDelta as both minimum and preferred
// size. A controlled one reports zero for both, so its size comes from the flexible share.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                      int axis, bool controlSize,
                                                                                      bool forceExpand) const {
  Sizes s{};
  if (!controlSize) {
    s.min = s.preferred = child.sizeDelta()[axis];
  }
  s.flexible = forceExpand ? 1.0f : 0.0f;
  return s;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis,
                                                           bool isVertical) {
  float size = rectTransform().rect().size()[axis];
  bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float alignment = GetAlignmentOnAxis(axis);
  float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // True when this axis is not the stacking one: a column has axis 0 across and axis 1 along, a
  // row the reverse.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  if (alongOtherAxis) {
    float inner = size - padding;
    for (RectTransform* child : children) {
      Sizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
      // Without expansion the upper bound is the preferred size, so the child does not stretch;
      // with expansion it can fill the inner space.
      float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (RectTransform* child : children) {
    Sizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
    totalMin += s.min + spacing_;
    totalPreferred += s.preferred + spacing_;
    totalFlexible += s.flexible;
  }
  // Spacing was added after each child, so one is taken off again; an empty list has none to
  // remove.
  if (!children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = Mathf::Max(totalMin, totalPreferred);

  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleMultiplier = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // GetStartOffset adds the padding itself, so it is left out here. This branch also keeps a
    // zero total out of the division below.
    if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - padding);
    else flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
  if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* child : children) {
    Sizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
    // Width 300, padding 10 + 10, spacing 5, three uncontrolled 50-wide children that expand: the
    // total is 180, the surplus 120, so each cell is 50 + 40 = 90. Cells start at 10, 105 and 200,
    // and centred children at 30, 125 and 220.
    float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::Lay(bool isVertical) {
  auto& children = rectChildren();
  // rectChildren refills its buffer on each call, so reversing it in place does not carry over to
  // the next layout.
  if (reverseArrangement_) std::reverse(children.begin(), children.end());
  SetChildrenAlongAxis(children, 0, isVertical);
  SetChildrenAlongAxis(children, 1, isVertical);
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement_);
}

ENGINE_TYPE(HorizontalOrVerticalLayoutGroup) { HorizontalOrVerticalLayoutGroup::Reflect(t); }

}  // namespace engine
