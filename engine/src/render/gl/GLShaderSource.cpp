/*
 * Supplies the GLSL text that a program is assembled from: a version line, a SHADING line and one
 * body per stage. GLSL wants #version before anything else, so the prologue goes first, and the
 * SHADING line has to stand ahead of the fragment body, whose #if chain reads it. The two bodies
 * meet in four varyings whose names and types must agree for the program to link.
 */
#include "engine/src/render/gl/GLShaderSource.h"

namespace engine::gl {

// GLSL ES gives fragment shaders no default precision for floats, so the ES prologue has to state
// one; desktop GLSL does not need it.
std::string Prologue(Dialect dialect) {
  if (dialect == Dialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

std::string ShadingDefine(int shading) { return "#define SHADING " + std::to_string(shading) + "\n"; }

// vRawUV skips the uMainTexST scale and offset because the radial shadings measure from the centre
// of the untouched UV square.
const char* const kVertexBody = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform vec4 uMainTexST;
out vec2 vUV;
out vec2 vRawUV;
out vec4 vColor;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vUV = aUV * uMainTexST.xy + uMainTexST.zw;
  vRawUV = aUV;
  vColor = aColor;
  vNormal = mat3(uNormalMatrix) * aNormal;
}
)GLSL";

// The blur weights add up to about 1 (0.20416 + 2 * 0.30401 + 2 * 0.09392), so SHADING 3 keeps the
// overall brightness. SHADING 8 writes uParams as it is, with no tint and no alpha clip.
const char* const kFragmentBody = R"GLSL(
in vec2 vUV;
in vec2 vRawUV;
in vec4 vColor;
in vec3 vNormal;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform vec4 uColor;
uniform vec4 uParams;
uniform vec4 uParams1;
uniform float uAlphaClip;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c;
#if SHADING == 2
  c = vec4(1.0, 1.0, 1.0, texture(uTexture0, vUV).r);
#elif SHADING == 3
  // A Gaussian of two taps' deviation, cut at four taps each way; params.xy is the tap
  // spacing in texels. Taps 1 and 2, and 3 and 4, are read as one filtered fetch each
  // between them (exact for a spacing of one texel).
  vec2 o = uParams.xy / vec2(textureSize(uTexture0, 0));
  c = texture(uTexture0, vUV) * 0.20416;
  c += (texture(uTexture0, vUV + 1.40733 * o) + texture(uTexture0, vUV - 1.40733 * o)) * 0.30401;
  c += (texture(uTexture0, vUV + 3.29419 * o) + texture(uTexture0, vUV - 3.29419 * o)) * 0.09392;
#elif SHADING == 4
  // The blurred mask glows outside the sharp one; glow below the cut-out is dropped.
  float glow = texture(uTexture0, vUV).r * (1.0 - texture(uTexture1, vUV).r);
  if (glow < uParams1.x) glow = 0.0;
  c = vec4(uParams.rgb, uParams.a * clamp(glow, 0.0, 1.0));
#elif SHADING == 5
  c = mix(texture(uTexture0, vUV), texture(uTexture1, vUV), clamp(uParams.x, 0.0, 1.0));
#elif SHADING == 6
  float d = length(vRawUV * 2.0 - 1.0);
  c = vec4(0.0, 0.0, 0.0, 1.0 - smoothstep(0.35, 1.0, d));
#elif SHADING == 7
  float d = length(vRawUV * 2.0 - 1.0);
  c = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.0, 1.0, d));
#elif SHADING == 8
  c = uParams;
#else
  c = texture(uTexture0, vUV);
#endif
#if SHADING != 8
  c *= uColor * vColor;
  if (c.a < uAlphaClip) discard;
#endif
#if SHADING == 1
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, -uLightDirection), 0.0);
  c.rgb *= uAmbient + uLightColor * lambert;
#endif
  fragColor = c;
}
)GLSL";

}  // namespace engine::gl
