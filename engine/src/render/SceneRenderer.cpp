#include "engine/src/render/SceneRenderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

int SceneRenderer::ScreenWidth() { return 540; }
int SceneRenderer::ScreenHeight() { return 960; }

void SceneRenderer::DrawCameras() { (void)system_; }
void SceneRenderer::DrawOverlayCanvases() {}

}  // namespace engine
