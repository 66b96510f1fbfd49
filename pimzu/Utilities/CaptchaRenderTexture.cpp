/*
 * Takes a picture by pointing the camera at a temporary render target, rendering once and reading
 * the pixels back. A local guard undoes the redirection on each way out, including an exception.
 * Awake finds the camera, so it has to run before a capture.
 */
#include "pimzu/Utilities/CaptchaRenderTexture.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void CaptchaRenderTexture::Awake() { cam = GetComponent<Camera>(); }

Ref<Texture2D> CaptchaRenderTexture::CaptchaToTexture2D(int width, int height, int depth, bool linear, bool mipmap,
                                                        TextureFormat format) {
  Ref<RenderTexture> target = NewAsset<RenderTexture>(width, height, depth);
  target->Create();
  // Whatever happens below, the camera draws to the screen again and the target goes.
  struct Restore {
    Ref<Camera> camera;
    Ref<RenderTexture> target;
    ~Restore() {
      // The camera and the active slot let go of the target before it is released and destroyed,
      // so neither is left referring to it.
      if (camera) camera->set_targetTexture({});
      RenderTexture::set_active({});
      if (target) {
        target->Release();
        Object::DestroyImmediate(target);
      }
    }
  } restore{cam, target};
  cam->set_targetTexture(target);
  cam->Render();
  Ref<Texture2D> texture = NewAsset<Texture2D>(target->width(), target->height(), format, mipmap, linear);
  // ReadPixels copies from the active render target, so this must come after the render and before
  // the read.
  RenderTexture::set_active(target);
  texture->ReadPixels(Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0, 0,
                      mipmap);
  texture->Apply();
  return texture;
}

ENGINE_TYPE(CaptchaRenderTexture) {
  t.Base<MonoBehaviour>().Requires<Camera>().Field("cam", &CaptchaRenderTexture::cam);
}
