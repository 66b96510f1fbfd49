#pragma once
// Children in a row or a column with spacing. With child control a child's size is set
// (there are no preferred sizes here: controlled children share the room when
// force-expanded, else take none); without it a child keeps its size and is aligned.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void set_spacing(float v) { spacing_ = v; }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void set_childForceExpandWidth(bool v) { childForceExpandWidth_ = v; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void set_childForceExpandHeight(bool v) { childForceExpandHeight_ = v; }
  bool childControlWidth() const { return childControlWidth_; }
  void set_childControlWidth(bool v) { childControlWidth_ = v; }
  bool childControlHeight() const { return childControlHeight_; }
  void set_childControlHeight(bool v) { childControlHeight_ = v; }
  bool reverseArrangement() const { return reverseArrangement_; }
  void set_reverseArrangement(bool v) { reverseArrangement_ = v; }

  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  void Lay(bool isVertical);

 private:
  struct Sizes {
    float min, preferred, flexible;
  };
  Sizes GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand) const;
  void SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis, bool isVertical);

  float spacing_ = 0;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool reverseArrangement_ = false;
};

}  // namespace engine
