#include "pimzu/CameraFilters/OutlineFilter/OutlineFilter.h"

#include <array>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "pimzu/Extensions/ShaderExtensions.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// Temporary targets go back to the pool however the pass ends, in the order taken.
struct Temporaries {
  std::array<Ref<RenderTexture>, 3> targets;
  Temporaries() = default;
  Temporaries(const Temporaries&) = delete;
  Temporaries& operator=(const Temporaries&) = delete;
  ~Temporaries() {
    for (const auto& t : targets)
      if (t) RenderTexture::ReleaseTemporary(t);
  }
};

}  // namespace

void OutlineFilter::Awake() {
  _camera = GetComponent<Camera>();
  flatColorShader = Shader::Find(kFlatColorShader);
  Ref<Shader> blurShader = Shader::Find(kBlurShader);
  Ref<Shader> haloShader = Shader::Find(kHaloShader);
  for (auto [shader, name] : {std::pair{flatColorShader, kFlatColorShader}, std::pair{blurShader, kBlurShader},
                              std::pair{haloShader, kHaloShader}}) {
    if (shader) continue;
    Debug::LogError(std::string("OutlineFilter: the shader \"") + name +
                    "\" is not found; the picture passes through unchanged.");
    flatColorShader = {};
    break;
  }
  if (flatColorShader) {
    blurMaterial = ShaderExtensions::CreateHiddenMaterial(blurShader);
    haloMaterial = ShaderExtensions::CreateHiddenMaterial(haloShader);
  }
  Ref<GameObject> maskObject = GameObject::Create(kMaskCameraName);
  renderTextureCamera = maskObject->AddComponent<Camera>();
  maskObject->transform()->SetParent(_camera->transform());
  renderTextureCamera->set_enabled(false);
  idOffsets = Shader::PropertyToID("_Offsets");
  idGlowTex = Shader::PropertyToID("_GlowTex");
  idGlowColor = Shader::PropertyToID("_GlowColor");
  idCutOut = Shader::PropertyToID("_CutOut");
}

void OutlineFilter::OnDestroy() {
  // The filter made them and nothing else uses them.
  if (blurMaterial) Object::Destroy(blurMaterial);
  if (haloMaterial) Object::Destroy(haloMaterial);
}

void OutlineFilter::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
  Graphics::Blit(source, destination);
  if (!flatColorShader || !blurMaterial || !haloMaterial || !renderTextureCamera || !_camera) return;

  Camera& mask = *renderTextureCamera;
  mask.CopyFrom(_camera);
  // The copied viewport would place the mask where the camera's rectangle sits on the
  // screen; the mask covers its whole target.
  mask.set_rect(Rect(0, 0, 1, 1));
  mask.set_clearFlags(CameraClearFlags::SolidColor);
  mask.set_backgroundColor(Color(0, 0, 0, 1));

  // Every target is the source's size, so the mask lines up with the picture.
  const int w = source.width(), h = source.height();
  Temporaries temp;
  temp.targets[0] = RenderTexture::GetTemporary(w, h, 16, RenderTextureFormat::R8);
  RenderTexture& maskTarget = *temp.targets[0];
  mask.set_targetTexture(temp.targets[0]);
  mask.set_cullingMask(outlineLayer.value);
  mask.RenderWithShader(flatColorShader, "");
  mask.set_targetTexture({});
  // An empty mask glows nowhere: the copy is the whole picture.
  const Rect drawn = mask.renderedRect();
  if (!(drawn.width > 0) || !(drawn.height > 0)) return;

  temp.targets[1] = RenderTexture::GetTemporary(w, h, 0);
  temp.targets[2] = RenderTexture::GetTemporary(w, h, 0);
  RenderTexture& up = *temp.targets[1];
  RenderTexture& right = *temp.targets[2];

  // The glow reaches four taps (and a pixel of filtering) beyond what the mask covers;
  // the passes draw only there. The first also covers what the second reads sideways.
  const float kUp = width * static_cast<float>(maskTarget.height()) / kReferenceHeight;
  const float kRight = width * static_cast<float>(up.height()) / kReferenceHeight;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float reachX = (std::ceil(4 * std::abs(kRight)) + 1) / fw, reachY = (std::ceil(4 * std::abs(kUp)) + 1) / fh;
  const Rect glow(drawn.x - reachX, drawn.y - reachY, drawn.width + 2 * reachX, drawn.height + 2 * reachY);
  const Rect read(glow.x - reachX, glow.y, glow.width + 2 * reachX, glow.height);

  blurMaterial->SetVector(idOffsets, Vector4(kUp * 0, kUp * 1, 0, 0));
  Graphics::Blit(maskTarget, &up, blurMaterial.get(), read);
  blurMaterial->SetVector(idOffsets, Vector4(kRight * 1, kRight * 0, 0, 0));
  Graphics::Blit(up, &right, blurMaterial.get(), glow);

  haloMaterial->SetTexture(idGlowTex, temp.targets[0]);
  haloMaterial->SetColor(idGlowColor, color);
  haloMaterial->SetFloat(idCutOut, cutOut);
  Graphics::Blit(right, destination, haloMaterial.get(), glow);
}

ENGINE_TYPE(OutlineFilter) {
  t.Base<MonoBehaviour>()
      .Requires<Camera>()
      .Field("color", &OutlineFilter::color)
      .Field("width", &OutlineFilter::width)
      .Field("cutOut", &OutlineFilter::cutOut)
      .Field("outlineLayer", &OutlineFilter::outlineLayer);
}
