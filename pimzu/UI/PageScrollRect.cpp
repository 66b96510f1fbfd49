/*
 * Snaps scrolled content to whole pages. The end of a drag and the two buttons both lead to
 * ChangePage, which clamps the index and starts a timed move; its arrival step updates the buttons
 * and raises the event. Two indexes are kept: prevPageIndex changes as soon as a page is aimed at,
 * prevPageIndexLate only when it is reached. ImmediateChangePage sets both at once.
 */
#include "pimzu/UI/PageScrollRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Extensions/Vector2Extensions.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void PageScrollRect::Awake() {
  ScrollRect::Awake();
  pageWidth = 0;
  if (auto c = content())
    if (auto grid = c->GetComponent<GridLayoutGroup>()) pageWidth = grid->cellSize().x + grid->spacing().x;
  if (!(pageWidth > 0) || !std::isfinite(pageWidth)) {
    // Every page then sits at x = 0.
    Debug::LogWarning("PageScrollRect: the content needs a GridLayoutGroup whose cell width plus spacing is above 0");
    pageWidth = 0;
  }
  Ref<PageScrollRect> self(this);
  if (prevButton) {
    prevButton->gameObject()->SetActive(prevPageIndex > 0);
    prevButton->onClick.AddListener([self] {
      // Counts from the page last reached, not the one aimed at: two clicks during a snap from
      // page 1 to page 2 both ask for page 2.
      if (self) self->ChangePage(self->prevPageIndexLate - 1);
    });
  }
  if (nextButton) {
    nextButton->onClick.AddListener([self] {
      if (self) self->ChangePage(self->prevPageIndexLate + 1);
    });
  }
}

// A press stops a running snap where it is. Its arrival step is then skipped, so prevPageIndexLate
// keeps the page reached before.
void PageScrollRect::OnPointerDown(PointerEventData&) { MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine); }

void PageScrollRect::OnEndDrag(PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  // Ends the scroll view's own inertia, which would otherwise move the content against the snap.
  StopMovement();
  auto c = content();
  if (!c) return;
  // Halves go to the even page.
  const double q = static_cast<double>(c->anchoredPosition().x) / static_cast<double>(pageWidth);
  // The content moves left as pages advance, hence the minus. With a pageWidth of 400, x = -1000
  // gives 2.5 and goes to page 2, x = -1100 goes to page 3.
  std::int64_t page = SaturatingCast<std::int64_t>(-std::nearbyint(q));
  const float dx = eventData.delta.x;
  // A flick counts only when the drag itself has not reached another page. A last movement of dx =
  // -8 turns to the next page, dx = 8 to the previous one.
  if (page == prevPageIndex && std::fabs(dx) >= 5.0f) page -= dx >= 0 ? 1 : -1;
  ChangePage(SaturatingCast<int>(page));
}

int PageScrollRect::LastPageIndex() const {
  auto c = content();
  return c ? c->childCount() - 1 : -1;
}

int PageScrollRect::ClampPage(int pageIndex) const {
  // The upper limit comes first: without pages it is -1, and the second test lifts the result to
  // 0.
  pageIndex = std::min(pageIndex, LastPageIndex());
  return pageIndex < 0 ? 0 : pageIndex;
}

void PageScrollRect::UpdateButtons(int pageIndex, int last) {
  if (prevButton) prevButton->gameObject()->SetActive(pageIndex > 0);
  if (nextButton) nextButton->gameObject()->SetActive(pageIndex < last);
}

void PageScrollRect::ChangePage(int pageIndex) {
  auto c = content();
  if (!c) return;
  const int last = LastPageIndex();
  pageIndex = ClampPage(pageIndex);
  const float dest = -static_cast<float>(pageIndex) * pageWidth;
  float from = c->anchoredPosition().x;
  if (from != dest) {
    MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
    if (!std::isfinite(from)) from = dest;
    // duration per page width travelled; a snap that cannot be timed arrives next frame.
    float seconds = duration * std::fabs(from - dest) / pageWidth;
    // Catches a pageWidth of 0, which makes the quotient infinite or NaN, and a negative duration.
    // Normally 0.2 s per page and half a page to go give 0.1 s.
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    coroutine = MonoBehaviourExtensions::CallLerpRealtime(
        *this, seconds,
        [c, from, dest](float t) {
          if (!c) return;
          // Starts slowly and accelerates into the page.
          float k = t * t;
          // Written as a negation so that NaN becomes 1 and lands on the page. At t = 0.5, k is
          // 0.25: a quarter of the way.
          if (!(k < 1)) k = 1;
          if (!(k > 0)) k = 0;
          c->set_anchoredPosition(Vector2Extensions::SetX(c->anchoredPosition(), from + k * (dest - from)));
        },
        [this, pageIndex, last] {
          // The event comes last, so listeners find the index and buttons up to date, and a page
          // change they make is not overwritten here.
          prevPageIndexLate = pageIndex;
          UpdateButtons(pageIndex, last);
          onPageChanged.Invoke(pageIndex);
        });
  }
  // Set without waiting for arrival, so the flick test of the next drag compares with the page
  // aimed at.
  prevPageIndex = pageIndex;
}

void PageScrollRect::ImmediateChangePage(int pageIndex) {
  auto c = content();
  if (!c) return;
  const int last = LastPageIndex();
  pageIndex = ClampPage(pageIndex);
  const float dest = -static_cast<float>(pageIndex) * pageWidth;
  if (c->anchoredPosition().x != dest) {
    // A snap left running would go on writing its own positions over the jump.
    MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
    c->set_anchoredPosition(Vector2Extensions::SetX(c->anchoredPosition(), dest));
  }
  UpdateButtons(pageIndex, last);
  prevPageIndex = pageIndex;
  prevPageIndexLate = pageIndex;
}

void PageScrollRect::Reflect(TypeBuilder<PageScrollRect>& t) {
  t.Base<ScrollRect>()
      .Field("duration", &PageScrollRect::duration)
      .Field("prevButton", &PageScrollRect::prevButton)
      .Field("nextButton", &PageScrollRect::nextButton)
      .Field("onPageChanged", &PageScrollRect::onPageChanged);
}

ENGINE_TYPE(PageScrollRect) { PageScrollRect::Reflect(t); }
