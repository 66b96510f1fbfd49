/*
 * Translates a material into the state of one draw. Fill first sets defaults from the render queue
 * and reads the common colour and main texture, then lets the shader's name override them; the
 * first matching branch wins. The final queue goes back to the caller through the reference.
 * Property reads are guarded by HasProperty because Material's getters log an error for a missing
 * entry.
 */
#include "engine/src/render/MaterialState.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/src/render/GpuResources.h"

namespace engine {

namespace {

struct Ids {
  int color = Shader::PropertyToID("_Color");
  int tint = Shader::PropertyToID("_TintColor");
  int mainTex = Shader::PropertyToID("_MainTex");
  int subTex = Shader::PropertyToID("_SubTex");
  int texLerp = Shader::PropertyToID("_TexLerp");
  int offsets = Shader::PropertyToID("_Offsets");
  int glowTex = Shader::PropertyToID("_GlowTex");
  int glowColor = Shader::PropertyToID("_GlowColor");
  int cutOut = Shader::PropertyToID("_CutOut");
  int scroll = Shader::PropertyToID("_Scroll");
};

// Built on the first call, so the names are turned into ids once and not for each draw.
const Ids& ids() {
  static Ids i;
  return i;
}

// Searching backwards from position 0 can only match at the start, so the rest of the string isn't
// scanned.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

void MaterialState::Fill(const Material& m, GpuResources& res, GpuDraw& d, int& queue) {
  const Ids& id = ids();
  const std::string name = m.shader() ? m.shader()->name() : std::string();
  queue = m.renderQueue();
  d.shading = GpuShading::Unlit;
  // The queue alone decides here: from Transparent upwards the draw blends and leaves depth
  // unwritten. Shader names without a branch below keep this.
  d.blend = queue >= RenderQueue::Transparent ? GpuBlend::Alpha : GpuBlend::Opaque;
  d.depthWrite = d.blend == GpuBlend::Opaque;
  d.cull = GpuCull::Back;
  // White leaves the texture's colours unchanged when the material has no colour.
  Color color = m.HasProperty(id.color) ? m.GetColor(id.color) : Color::white;
  if (m.HasProperty(id.mainTex)) {
    Ref<Texture> tex = m.GetTexture(id.mainTex);
    // A material with an empty texture slot gets handle 0, which the device draws as white.
    d.texture = res.TextureFor(tex.get());
    const Vector2 scale = m.GetTextureScale(id.mainTex), offset = m.GetTextureOffset(id.mainTex);
    d.mainTexST = Vector4(scale.x, scale.y, offset.x, offset.y);
  }
  if (name == "Standard" || StartsWith(name, "Legacy Shaders/Diffuse") || StartsWith(name, "Terrain/") ||
      StartsWith(name, "Mobile/Diffuse")) {
    // Only the shading changes; blending and depth still follow the queue.
    d.shading = GpuShading::Lit;
  } else if (StartsWith(name, "Particles/")) {
    // The classic particle shaders: twice the tint, times vertex colour and texture.
    const bool additive = name.find("Additive") != std::string::npos;
    d.blend = additive ? GpuBlend::Additive : GpuBlend::Alpha;
    d.depthWrite = false;
    d.cull = GpuCull::Off;
    if (m.HasProperty(id.tint)) {
      Color t = m.GetColor(id.tint);
      // The tint replaces _Color. Because of the doubling, a tint of 0.5 is neutral: 2 * 0.5 = 1.
      color = Color(2 * t.r, 2 * t.g, 2 * t.b, 2 * t.a);
    }
    if (m.HasProperty(id.scroll)) {
      const Vector4 s = m.GetVector(id.scroll);
      // Whole turns dropped so the offset keeps its precision in long runs.
      const double t = Time::timeAsDouble();
      // The product and remainder are taken in double and narrowed last. A speed of 0.25 after 10
      // seconds gives 2.5, so 0.5 is added to the offset.
      d.mainTexST.z += static_cast<float>(std::fmod(s.x * t, 1.0));
      d.mainTexST.w += static_cast<float>(std::fmod(s.y * t, 1.0));
    }
  } else if (name == "UI/Default" || name == "Sprites/Default" || name == "Unlit/Transparent") {
    d.blend = GpuBlend::Alpha;
    d.depthWrite = false;
    d.cull = GpuCull::Off;
  } else if (name == "PIMZULib/CrossFade") {
    d.shading = GpuShading::CrossFade;
    if (m.HasProperty(id.subTex)) d.texture1 = res.TextureFor(m.GetTexture(id.subTex).get());
    // The blend amount travels in params.x, and the second picture in texture1.
    if (m.HasProperty(id.texLerp)) d.params.x = m.GetFloat(id.texLerp);
  } else if (name == "Hidden/PIMZULib/Outline/FlatColor") {
    // Marks what it covers with its colour, opaque, whatever the object's own colours.
    d.shading = GpuShading::FlatColor;
    // Clears the main texture read above, so its picture can't affect the flat colour.
    d.texture = 0;
    d.params = Vector4(color.r, color.g, color.b, color.a);
    d.blend = GpuBlend::Opaque;
    d.depthWrite = true;
  } else if (name == "Hidden/BlitCopy") {
    d.blend = GpuBlend::Opaque;
  } else if (name == "Hidden/PIMZULib/Outline/Blur") {
    d.shading = GpuShading::Blur;
    d.blend = GpuBlend::Opaque;
    if (m.HasProperty(id.offsets)) d.params = m.GetVector(id.offsets);
  } else if (name == "Hidden/PIMZULib/Outline/Halo") {
    // Drawn over the picture already in the target.
    d.shading = GpuShading::Halo;
    d.blend = GpuBlend::Alpha;
    if (m.HasProperty(id.glowTex)) d.texture1 = res.TextureFor(m.GetTexture(id.glowTex).get());
    if (m.HasProperty(id.glowColor)) {
      Color g = m.GetColor(id.glowColor);
      // The halo needs two parameter sets: the glow colour fills params, so the cut-out value goes
      // into params1.
      d.params = Vector4(g.r, g.g, g.b, g.a);
    }
    if (m.HasProperty(id.cutOut)) d.params1.x = m.GetFloat(id.cutOut);
  }
  // A branch may have chosen blending for a material whose queue is below Transparent; raising the
  // queue keeps such draws out of the opaque range. An opaque draw with a high queue is not moved
  // down.
  if (d.blend != GpuBlend::Opaque && queue < RenderQueue::Transparent) queue = RenderQueue::Transparent;
  d.color = color;
}

}  // namespace engine
