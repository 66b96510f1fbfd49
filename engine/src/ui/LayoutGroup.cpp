/*
 * Common ground for layout groups: it gathers the children to arrange, works out alignment and
 * padding, and writes a child's place on one axis. A derived group takes its list from
 * rectChildren, computes offsets from the left or top edge, and passes them to SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// Returns the group's own buffer, rebuilt on each call. A caller may reorder it, but must not keep
// it across another call.
std::vector<RectTransform*>& LayoutGroup::rectChildren() {
  children_.clear();
  for (Transform* c : owner()->transformRef().children())
    if (auto* rt = dynamic_cast<RectTransform*>(c); rt && rt->owner()->activeInHierarchy()) children_.push_back(rt);
  return children_;
}

// The cast is unchecked and relies on the RectTransform requirement registered in Reflect.
RectTransform& LayoutGroup::rectTransform() const { return static_cast<RectTransform&>(owner()->transformRef()); }

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // The alignment counts through a 3x3 grid row by row: 5 is column 2, row 1, which gives 1 on x
  // and 0.5 on y.
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = rectTransform().rect().size()[axis];
  // Width 200, padding 10 + 10 and content 80 leave 100, so centring starts at 10 + 50 = 60. A
  // negative surplus moves the start back, and the overflow is shared by alignment too.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // From the left edge (x) or the top edge (y).
  Vector2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta(), ap = child.anchoredPosition();
  float anchor = axis == 0 ? 0.0f : 1.0f;
  // Offsets grow downwards while anchored y grows upwards, hence the minus signs: offset 10, size
  // 40 and pivot 0.5 give -30. A child already in place is not written again.
  float want = axis == 0 ? pos + size * child.pivot()[axis] : -pos - size * (1.0f - child.pivot()[axis]);
  if (amin[axis] == anchor && amax[axis] == anchor && sd[axis] == size && ap[axis] == want) return;
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::EngineEnable() {
  UISystem::Of(owner()->world()).AddLayoutGroup(*this);
  MonoBehaviour::EngineEnable();
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Base<MonoBehaviour>()
      .Requires<RectTransform>()
      .Field("padding", &LayoutGroup::padding_)
      .Field("childAlignment", &LayoutGroup::childAlignment_);
}

ENGINE_TYPE(LayoutGroup) { LayoutGroup::Reflect(t); }

}  // namespace engine
