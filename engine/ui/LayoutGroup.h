#pragma once
// Base of the layout groups: they place (and may size) the active children of their
// rectangle, at every input step and before drawing.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;
template <class C>
class TypeBuilder;

class LayoutGroup : public MonoBehaviour {
 public:
  const RectOffset& padding() const { return padding_; }
  void set_padding(const RectOffset& v) { padding_ = v; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor v) { childAlignment_ = v; }

  // Places the children now.
  virtual void ApplyLayout() = 0;

  static void Reflect(TypeBuilder<LayoutGroup>& t);

 protected:
  // The active child rectangles, in sibling order (a buffer kept between layouts).
  std::vector<RectTransform*>& rectChildren();
  RectTransform& rectTransform() const;
  float GetAlignmentOnAxis(int axis) const;
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

  void EngineEnable() override;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  std::vector<RectTransform*> children_;
};

}  // namespace engine
