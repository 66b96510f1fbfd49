/*
 * Turns the screen's safe rectangle from pixels into fractions and writes them to the element's
 * anchors.
 */
#include "pimzu/UI/SafeArea.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/screen/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void SafeArea::Start() {
  auto rt = transform().As<RectTransform>();
  if (!rt) {
    Debug::LogWarning("SafeArea: " + name() + " is not a UI element");
    return;
  }
  const Rect area = Screen::safeArea();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // On a 1000 x 2000 screen with a safe area 1800 high starting at y 100, the vertical anchors
  // become 0.05 and 0.95.
  const Vector2 anchorMax{(area.x + area.width) / w, (area.y + area.height) / h};
  const Vector2 anchorMin{area.x / w, area.y / h};
  // A zero screen size gives infinity or NaN here. All four values are tested before either anchor
  // is written, so the element keeps its old layout.
  for (float v : {anchorMax.x, anchorMax.y, anchorMin.x, anchorMin.y})
    if (!std::isfinite(v)) return;
  rt->set_anchorMax(anchorMax);
  rt->set_anchorMin(anchorMin);
}

ENGINE_TYPE(SafeArea) { t.Base<MonoBehaviour>(); }
