/*
 * Adjusts a canvas scaler once, in Awake: a narrow screen sets its match value to 0, any other
 * screen leaves it alone. A later change of screen shape is not followed.
 */
#include "pimzu/UI/CanvasFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "pimzu/Extensions/ScreenExtensions.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void CanvasFitter::Awake() {
  if (!ScreenExtensions::IsNarrowScreen()) return;
  Ref<CanvasScaler> scaler = canvasScaler ? canvasScaler : GetComponent<CanvasScaler>();
  if (scaler) scaler->set_matchWidthOrHeight(0);
}

void CanvasFitter::Reflect(TypeBuilder<CanvasFitter>& t) {
  t.Base<MonoBehaviour>().Requires<CanvasScaler>().Field("canvasScaler", &CanvasFitter::canvasScaler);
}

ENGINE_TYPE(CanvasFitter) { CanvasFitter::Reflect(t); }
