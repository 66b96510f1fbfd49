#pragma once
// The scroll view with a flag telling whether the user is dragging it: set at the start of
// a drag, cleared at its end (a tap without dragging leaves it false).
#include "engine/ui/ScrollRect.h"

class ScrollRectWrap : public engine::ScrollRect {
 public:
  bool IsScroll() const { return isScroll; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  bool isScroll = false;
};
