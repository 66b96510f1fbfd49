#pragma once
// A horizontal pager over the scroll view: the pages are the children of the content, laid
// out by a grid, and after every drag the content snaps to a whole page (a short flick turns
// one page). Optional previous and next buttons turn pages too and hide at the ends. Page i
// is in place when the content's anchored x is -i x pageWidth; its y is never changed.
#include "engine/core/Coroutine.h"
#include "engine/ui/ScrollRect.h"
#include "pimzu/UI/PageChangedEvent.h"

namespace engine {
class Button;
}

class PageScrollRect : public engine::ScrollRect, public engine::IPointerDownHandler {
 public:
  PageChangedEvent& OnPageChanged() { return onPageChanged; }

  // Jumps to the page (clamped to the pages there are) without animation and without the
  // event; both buttons follow the page.
  void ImmediateChangePage(int pageIndex);

  void Awake() override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

  static void Reflect(engine::TypeBuilder<PageScrollRect>& t);

 private:
  // Snaps to the page with animation; the event and the buttons follow on arrival.
  void ChangePage(int pageIndex);
  // The content's child count - 1 (all children, active or not); -1 without pages.
  int LastPageIndex() const;
  int ClampPage(int pageIndex) const;
  void UpdateButtons(int pageIndex, int last);

  float duration = 0.2f;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  PageChangedEvent onPageChanged;
  float pageWidth = 0;
  int prevPageIndex = 0;
  int prevPageIndexLate = 0;
  engine::Coroutine coroutine;
};
