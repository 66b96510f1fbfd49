/*
 * Tracks dragging by extending the base handlers; each runs the base first and changes isScroll
 * only afterwards.
 */
#include "pimzu/Utilities/ScrollRectWrap.h"

#include "engine/reflect/FieldCodec.h"

using namespace engine;

void ScrollRectWrap::OnBeginDrag(PointerEventData& eventData) {
  ScrollRect::OnBeginDrag(eventData);
  isScroll = true;
}

void ScrollRectWrap::OnEndDrag(PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  isScroll = false;
}

ENGINE_TYPE(ScrollRectWrap) { t.Base<ScrollRect>(); }
