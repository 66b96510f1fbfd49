/*
 * Advances a texture offset each frame and writes it to the renderer's material, starting from the
 * value Awake copies in.
 */
#include "pimzu/Utilities/UVScroller.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void UVScroller::Awake() { uv = defaultOffset; }

void UVScroller::Update() {
  uv = uv + scrollSpeed * Time::smoothDeltaTime();
  // trunc rounds toward zero, so the sign survives: 1.25 becomes 0.25 and -1.25 becomes -0.25.
  uv.x = uv.x - std::trunc(uv.x);
  uv.y = uv.y - std::trunc(uv.y);
  if (!_renderer) return;
  static const int mainTex = Shader::PropertyToID("_MainTex");
  if (Ref<Material> m = _renderer->material()) m->SetTextureOffset(mainTex, uv);
}

ENGINE_TYPE(UVScroller) {
  t.Base<MonoBehaviour>()
      .Field("scrollSpeed", &UVScroller::scrollSpeed)
      .Field("defaultOffset", &UVScroller::defaultOffset)
      .Field("_renderer", &UVScroller::_renderer);
}
