/*
 * Counts the active children of the scroll view's content and derives one normalized position from
 * that count and firstIndex. Each axis is written only if its flag is set, and both are off by
 * default.
 */
#include "pimzu/UI/ScrollNormalizedPositionInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void ScrollNormalizedPositionInitializer::Start() {
  auto scroll = GetComponent<ScrollRect>();
  if (!scroll || !scroll->content()) return;
  int n = 0;
  for (const Transform* child : scroll->content()->children())
    if (child->owner()->activeSelf()) ++n;
  // Also keeps the divisor below from being zero.
  if (n < 2) return;
  // With 5 active items and firstIndex 1 this is 2 / 4 = 0.5; with firstIndex 0 it is 0.25, which
  // the vertical axis takes as 0.75.
  const float position = (static_cast<float>(firstIndex) + 1) / static_cast<float>(n - 1);
  if (initializeHorizontal) scroll->set_horizontalNormalizedPosition(position);
  if (initializeVertical) scroll->set_verticalNormalizedPosition(1 - position);
}

void ScrollNormalizedPositionInitializer::Reflect(TypeBuilder<ScrollNormalizedPositionInitializer>& t) {
  t.Base<MonoBehaviour>()
      .Requires<ScrollRect>()
      .Field("initializeHorizontal", &ScrollNormalizedPositionInitializer::initializeHorizontal)
      .Field("initializeVertical", &ScrollNormalizedPositionInitializer::initializeVertical)
      .Field("firstIndex", &ScrollNormalizedPositionInitializer::firstIndex);
}

ENGINE_TYPE(ScrollNormalizedPositionInitializer) { ScrollNormalizedPositionInitializer::Reflect(t); }
