#include "pimzu/Utilities/MaterialColorChanger.h"

#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// The engine's colour equality tolerance, squared.
constexpr float kChanged = 9.9999994e-11f;

bool Moved(const Color& a, const Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return !(r * r + g * g + bl * bl + al * al < kChanged);
}

}  // namespace

void MaterialColorChanger::Awake() {
  _renderer = GetComponent<Renderer>();
  if (!_renderer) {
    // A renderer of some kind is needed; none can be added for it, since which is unknown.
    Debug::LogError("MaterialColorChanger on '" + gameObject()->name() + "' needs a renderer on its object");
    return;
  }
  const std::vector<Ref<Material>> materials = _renderer->materials();
  prevColor1 = materials.empty() || !materials[0] ? color1 : materials[0]->color();
  prevColor2 = materials.size() > 1 && materials[1] ? materials[1]->color() : color2;
  prevColor3 = materials.size() > 2 && materials[2] ? materials[2]->color() : color3;
}

void MaterialColorChanger::LateUpdate() {
  if (!_renderer) return;
  const Color* wanted[3] = {&color1, &color2, &color3};
  Color* written[3] = {&prevColor1, &prevColor2, &prevColor3};
  std::vector<Ref<Material>> materials;
  bool fetched = false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Moved(*wanted[i], *written[i])) continue;
    // Read only when something is to be written: no list per frame while nothing changes.
    if (!fetched) {
      materials = _renderer->materials();
      fetched = true;
    }
    if (i < materials.size() && materials[i]) materials[i]->set_color(*wanted[i]);
    *written[i] = *wanted[i];
  }
}

ENGINE_TYPE(MaterialColorChanger) {
  t.Base<MonoBehaviour>()
      .Field("color1", &MaterialColorChanger::color1)
      .Field("color2", &MaterialColorChanger::color2)
      .Field("color3", &MaterialColorChanger::color3);
}
