/*
 * Defines DrawOverlayCanvases with an empty body, so calling it draws nothing.
 */
#include "engine/src/render/SceneRenderer.h"

namespace engine {

void SceneRenderer::DrawOverlayCanvases() {}

}  // namespace engine
