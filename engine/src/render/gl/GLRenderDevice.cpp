// The GL 3.3 core / GLES 3.0 device. The screen is an off-screen target of the render
// resolution so that a lower SetResolution scales up and screenshots read a stable picture.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/src/render/gl/GLFunctions.h"
#include "engine/src/render/gl/GLShaderSource.h"

namespace engine {

namespace {

using gl::api;

// The stored size is the allocated one, at least 1x1, and UploadTexture checks its rectangles
// against it because GL is not asked for it again.
struct GLTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  GpuPixelFormat format = GpuPixelFormat::RGBA8;
  // Remembers that a mip chain is in use, so each upload to level 0 has to rebuild the smaller
  // levels.
  bool mipmaps = false;
  // Set for the colour texture of a render target. DestroyTexture then refuses it, because the
  // framebuffer still refers to it and FreeTarget is what releases it.
  bool ownedByTarget = false;
};

// The texture field is a device handle into textures_, while fbo and depth are raw GL names. An
// fbo of 0 marks a target that could not be made, and a depth of 0 one without a depth buffer.
struct GLTarget {
  GLuint fbo = 0;
  GLuint depth = 0;
  GpuHandle texture = 0;
  int width = 0;
  int height = 0;
};

// The counts mirror the sizes of the GL buffers: vertexCount decides whether UploadVertices must
// reallocate, and indexCount is the limit Draw checks its range against.
struct GLMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  int vertexCount = 0;
  int indexCount = 0;
  bool dynamic = false;
};

// Init fills this by position, so the order of the fields must match the order of the loc calls
// there. Locations belong to one linked program and cannot be shared between variants.
struct Uniforms {
  GLint model, viewProjection, normalMatrix, mainTexST, texture0, texture1, color, params, params1, lightDirection,
      lightColor, ambient, alphaClip;
};

// One program per GpuShading value.
constexpr int kShadings = static_cast<int>(GpuShading::FlatColor) + 1;

struct Program {
  GLuint id = 0;
  Uniforms u{};
};

// Returns the shader name, which the caller must delete, or 0 with the driver's log in error. On
// failure the shader is already deleted.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint s = api.CreateShader(kind);
  const char* text = source.c_str();
  api.ShaderSource(s, 1, &text, nullptr);
  api.CompileShader(s);
  GLint ok = 0;
  api.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero filled, so the text stays terminated even if the driver writes nothing; a longer log is
    // cut to fit.
    char log[1024] = {};
    api.GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    api.DeleteShader(s);
    return 0;
  }
  return s;
}

// Works on the rotation and scale part only; translation is ignored and the rest of the result
// stays identity. A scale of (2, 1, 1) has determinant 2 and gives (0.5, 1, 1).
Matrix4x4 NormalMatrix(const Matrix4x4& m) {
  // Inverse transpose of the upper 3x3, so non-uniform scale keeps normals perpendicular.
  float a = m.m00, b = m.m01, c = m.m02, d = m.m10, e = m.m11, f = m.m12, g = m.m20, h = m.m21, i = m.m22;
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Matrix4x4 r = Matrix4x4::identity;
  // A model flattened along an axis has no inverse; identity avoids dividing by zero and keeps the
  // normals finite.
  if (det == 0.0f) return r;
  float inv = 1.0f / det;
  // Transpose of the inverse is the cofactor matrix over the determinant.
  r.m00 = A * inv;
  r.m01 = B * inv;
  r.m02 = C * inv;
  r.m10 = -(b * i - c * h) * inv;
  r.m11 = (a * i - c * g) * inv;
  r.m12 = -(a * h - b * g) * inv;
  r.m20 = (b * f - c * e) * inv;
  r.m21 = -(a * f - c * d) * inv;
  r.m22 = (a * e - b * d) * inv;
  return r;
}

// Owns the GL objects and hands out integer handles that its maps translate to GL names. A frame
// runs from BeginFrame through SetTarget, SetViewport, Clear and Draw to Present. Handle 0 means
// the screen target where a target is expected and the white texture where Draw takes a texture.
// The context must be current for every call that reaches GL, the destructor included.
class GLRenderDevice final : public RenderDevice {
 public:
  // Builds one program per shading value, then the default lighting and the white texture. It may
  // return false halfway; the destructor copes with that, since it skips programs whose id is
  // still 0.
  bool Init(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(api.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(api.GetString(GL_RENDERER));
    description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    // An ES context starts its version string with "OpenGL ES", while a desktop one starts with
    // the number. A null string counts as desktop.
    gl::Dialect dialect = std::strncmp(version ? version : "", "OpenGL ES", 9) == 0 ? gl::Dialect::Es300
                                                                                     : gl::Dialect::Core330;
    for (int shading = 0; shading < kShadings; ++shading) {
      Program& p = programs_[shading];
      GLuint vs = Compile(GL_VERTEX_SHADER, gl::Prologue(dialect) + gl::kVertexBody, error);
      if (!vs) return false;
      GLuint fs = Compile(GL_FRAGMENT_SHADER, gl::Prologue(dialect) + gl::ShadingDefine(shading) + gl::kFragmentBody,
                          error);
      if (!fs) {
        api.DeleteShader(vs);
        return false;
      }
      p.id = api.CreateProgram();
      api.AttachShader(p.id, vs);
      api.AttachShader(p.id, fs);
      api.LinkProgram(p.id);
      // GL only marks an attached shader for deletion, so the program keeps what it needs and the
      // shaders go when the program does.
      api.DeleteShader(vs);
      api.DeleteShader(fs);
      GLint ok = 0;
      api.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
      if (!ok) {
        char log[1024] = {};
        api.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("program link: ") + log;
        return false;
      }
      // Uniforms a variant does not use are -1, which GL ignores.
      auto loc = [&](const char* n) { return api.GetUniformLocation(p.id, n); };
      p.u = {loc("uModel"),  loc("uViewProjection"), loc("uNormalMatrix"), loc("uMainTexST"), loc("uTexture0"),
             loc("uTexture1"), loc("uColor"),       loc("uParams"),       loc("uParams1"),
             loc("uLightDirection"), loc("uLightColor"), loc("uAmbient"), loc("uAlphaClip")};
      // Uniform1i writes to the current program, so each one must be made current before its
      // samplers are set.
      api.UseProgram(p.id);
      // These unit numbers are set once and match the units Draw passes to BindTexture.
      api.Uniform1i(p.u.texture0, 0);
      api.Uniform1i(p.u.texture1, 1);
    }
    // Has to follow the loop, because SetLighting writes only into programs that already exist.
    SetLighting(GpuLighting{});
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = CreateTexture(1, 1, GpuPixelFormat::RGBA8, GpuSampler{});
    UploadTexture(white_, 0, 0, 1, 1, white);
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL keeps an error flag until it is read, so this also catches an error raised by any earlier
    // call on the context.
    GLenum err = api.GetError();
    if (err != GL_NO_ERROR) {
      error = "GL error " + std::to_string(err) + " while setting up";
      return false;
    }
    return true;
  }

  ~GLRenderDevice() override {
    for (auto& [h, m] : meshes_) FreeMesh(m);
    // Done before the texture loop, because FreeTarget erases each target's colour texture from
    // textures_.
    for (auto& [h, t] : targets_) FreeTarget(t);
    for (auto& [h, t] : textures_) api.DeleteTextures(1, &t.id);
    if (screen_) FreeTarget(targets_screen_);
    for (Program& p : programs_)
      if (p.id) api.DeleteProgram(p.id);
  }

  bool drawsPixels() const override { return true; }
  std::string description() const override { return description_; }

  // Allocates storage without filling it, so the texels are undefined until an upload or a draw
  // writes them. Sizes below 1 are raised to 1.
  GpuHandle CreateTexture(int width, int height, GpuPixelFormat format, const GpuSampler& sampler) override {
    GLTexture t;
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    t.format = format;
    api.GenTextures(1, &t.id);
    api.BindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed. With GL's default alignment of 4, a 5 pixel wide R8 upload would be
    // read as 8 bytes per row and come out skewed.
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == GpuPixelFormat::R8)
      api.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    else
      api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GpuHandle h = ++next_;
    textures_[h] = t;
    // Must come after the record is stored, since SetSampler finds the texture by handle. It is
    // also needed for sampling: GL's default minification filter expects mipmaps, and a texture
    // with one level would be incomplete.
    SetSampler(h, sampler);
    return h;
  }

  // Pixels hold one byte each for R8 and four otherwise. An unknown handle, null pixels or an
  // empty rectangle is ignored.
  void UploadTexture(GpuHandle texture, int x, int y, int width, int height, const void* pixels) override {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !pixels || width <= 0 || height <= 0) return;
    GLTexture& t = it->second;
    // A rectangle that sticks out is dropped whole, not clipped: 4 pixels at x = 6 of an 8 wide
    // texture reach 10 and upload nothing.
    if (x < 0 || y < 0 || x + width > t.width || y + height > t.height) return;
    api.BindTexture(GL_TEXTURE_2D, t.id);
    GLenum fmt = t.format == GpuPixelFormat::R8 ? GL_RED : GL_RGBA;
    api.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, fmt, GL_UNSIGNED_BYTE, pixels);
    if (t.mipmaps) api.GenerateMipmap(GL_TEXTURE_2D);
    ++stats_.textureUploads;
  }

  void SetSampler(GpuHandle texture, const GpuSampler& s) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    GLTexture& t = it->second;
    // Target textures get no mip chain here, because drawing into one changes level 0 without
    // passing through UploadTexture, and the smaller levels would go stale.
    t.mipmaps = s.mipmaps && !t.ownedByTarget;
    api.BindTexture(GL_TEXTURE_2D, t.id);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s.repeatU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, s.repeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    GLint mag = s.bilinear ? GL_LINEAR : GL_NEAREST;
    // Magnification has no mip variants, so only the minification filter changes when there is a
    // chain.
    GLint min = t.mipmaps ? (s.bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (t.mipmaps) api.GenerateMipmap(GL_TEXTURE_2D);
  }

  void DestroyTexture(GpuHandle texture) override {
    auto it = textures_.find(texture);
    // The white texture is refused as well, because BindTexture falls back on it and relies on
    // finding it.
    if (it == textures_.end() || it->second.ownedByTarget || texture == white_) return;
    api.DeleteTextures(1, &it->second.id);
    textures_.erase(it);
  }

  // Returns 0 if the framebuffer is incomplete. MakeTarget unbinds the current target, so its
  // handle is saved first.
  GpuHandle CreateTarget(int width, int height, bool depth, GpuPixelFormat format) override {
    // A target made while a pass is collected (a render texture first shown by a material)
    // leaves the target being drawn bound.
    const GpuHandle bound = boundTarget_;
    GLTarget t = MakeTarget(width, height, depth, format);
    if (const GLTarget* b = Target(bound)) {
      // Bound directly instead of through SetTarget, which would reset the viewport to the full
      // target and count another target switch.
      api.BindFramebuffer(GL_FRAMEBUFFER, b->fbo);
      boundTarget_ = bound;
    }
    if (!t.fbo) return 0;
    GpuHandle h = ++next_;
    targets_[h] = t;
    return h;
  }
  GpuHandle TargetTexture(GpuHandle target) override {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.texture;
  }
  void DestroyTarget(GpuHandle target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Moves drawing to the screen first, so that boundTarget_ does not keep a handle about to
    // vanish. This also resets the viewport to the screen's size.
    if (boundTarget_ == target) SetTarget(0);
    FreeTarget(it->second);
    targets_.erase(it);
  }

  // The vertex array records the attribute layout and the index buffer, so Draw only has to bind
  // it. Both buffers stay without storage until the uploads.
  GpuHandle CreateMesh(bool dynamic) override {
    GLMesh m;
    m.dynamic = dynamic;
    api.GenVertexArrays(1, &m.vao);
    api.GenBuffers(1, &m.vbo);
    api.GenBuffers(1, &m.ibo);
    api.BindVertexArray(m.vao);
    api.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const GLsizei stride = sizeof(GpuVertex);
    api.EnableVertexAttribArray(0);
    // VertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer must be bound beforehand.
    api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    api.EnableVertexAttribArray(1);
    api.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    api.EnableVertexAttribArray(2);
    api.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    api.EnableVertexAttribArray(3);
    api.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    api.BindVertexArray(0);
    GpuHandle h = ++next_;
    meshes_[h] = m;
    return h;
  }

  // Writes count vertices starting at first into a mesh of totalCount. With 100 vertices in place,
  // first = 40 and count = 10 replaces only vertices 40 to 49.
  void UploadVertices(GpuHandle mesh, int totalCount, int first, int count, const GpuVertex* vertices) override {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end() || totalCount < 0) return;
    GLMesh& m = it->second;
    api.BindVertexArray(0);
    api.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // A new total reallocates the buffer and loses its old contents. A full upload is handed over
    // in the same call; a partial one gets empty storage, and vertices outside its range stay
    // undefined until they are uploaded.
    if (totalCount != m.vertexCount) {
      m.vertexCount = totalCount;
      api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(totalCount) * sizeof(GpuVertex),
                     first == 0 && count == totalCount ? vertices : nullptr,
                     m.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
      if (first == 0 && count == totalCount) {
        stats_.vertices += count;
        return;
      }
    }
    if (count <= 0 || first < 0 || first + count > m.vertexCount || !vertices) return;
    api.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * sizeof(GpuVertex),
                      static_cast<GLsizeiptr>(count) * sizeof(GpuVertex), vertices);
    stats_.vertices += count;
  }

  void UploadIndices(GpuHandle mesh, int count, const std::uint32_t* indices) override {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end() || count < 0) return;
    GLMesh& m = it->second;
    // The index buffer binding is part of the vertex array's state, so binding the array selects
    // this mesh's buffer. The vertex buffer binding is not, which is why UploadVertices binds its
    // buffer itself.
    api.BindVertexArray(m.vao);
    api.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(std::uint32_t), indices,
                   m.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    api.BindVertexArray(0);
    m.indexCount = count;
  }

  void DestroyMesh(GpuHandle mesh) override {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    FreeMesh(it->second);
    meshes_.erase(it);
  }

  // Resets the statistics and recreates the screen target only when the size changes. The old
  // picture is lost then; otherwise it stays until something clears or overdraws it.
  void BeginFrame(int screenWidth, int screenHeight) override {
    stats_ = {};
    screenWidth = std::max(1, screenWidth);
    screenHeight = std::max(1, screenHeight);
    if (!screen_ || targets_screen_.width != screenWidth || targets_screen_.height != screenHeight) {
      if (screen_) FreeTarget(targets_screen_);
      targets_screen_ = MakeTarget(screenWidth, screenHeight, true, GpuPixelFormat::RGBA8);
      screen_ = targets_screen_.fbo != 0;
    }
    boundTarget_ = ~0u;
    SetTarget(0);
    // SetTarget leaves the viewport alone when there is no screen target, so it is set here for
    // that case too.
    SetViewport(0, 0, screenWidth, screenHeight);
  }
  int screenWidth() const override { return screen_ ? targets_screen_.width : 0; }
  int screenHeight() const override { return screen_ ? targets_screen_.height : 0; }

  // An unknown handle binds framebuffer 0 and keeps the viewport. A known one resets the viewport
  // to the whole target, so a smaller viewport must be set after this call.
  void SetTarget(GpuHandle target) override {
    ++stats_.targets;
    boundTarget_ = target;
    const GLTarget* t = Target(target);
    api.BindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : 0);
    if (t) SetViewport(0, 0, t->width, t->height);
  }

  void SetViewport(int x, int y, int width, int height) override {
    api.Viewport(x, y, std::max(0, width), std::max(0, height));
    // Kept because Clear needs the rectangle for its scissor; negative sizes are clamped where
    // they are used.
    vx_ = x;
    vy_ = y;
    vw_ = width;
    vh_ = height;
  }

  // Depth and stencil are cleared together, so clearing depth also drops any stencil masks.
  void Clear(bool color, const Color& value, bool depth) override {
    if (!color && !depth) return;
    ++stats_.clears;
    // A clear covers the viewport only, as a camera's rect asks.
    api.Enable(GL_SCISSOR_TEST);
    api.Scissor(vx_, vy_, std::max(0, vw_), std::max(0, vh_));
    GLbitfield bits = 0;
    if (color) {
      // GL clears obey the write masks, and an earlier draw may have turned them off in
      // ApplyState.
      api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      api.ClearColor(value.r, value.g, value.b, value.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
      api.DepthMask(GL_TRUE);
      api.StencilMask(0xFF);
      api.ClearDepth(1.0);
      api.ClearStencil(0);
      bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    api.Clear(bits);
    api.Disable(GL_SCISSOR_TEST);
  }

  // Lighting is stored in the programs and holds for all later draws until the next call. The
  // direction is normalised here; a zero vector is passed on as it is.
  void SetLighting(const GpuLighting& l) override {
    Vector3 d = l.direction;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len > 0) d = Vector3(d.x / len, d.y / len, d.z / len);
    const float dir[3] = {d.x, d.y, d.z};
    const float col[3] = {l.color.r, l.color.g, l.color.b};
    const float amb[3] = {l.ambient.r, l.ambient.g, l.ambient.b};
    for (const Program& p : programs_) {
      if (!p.id) continue;
      api.UseProgram(p.id);
      api.Uniform3fv(p.u.lightDirection, 1, dir);
      api.Uniform3fv(p.u.lightColor, 1, col);
      api.Uniform3fv(p.u.ambient, 1, amb);
    }
  }

  // Draws a range of the mesh's indices as triangles. An unknown mesh or a range outside the
  // uploaded indices draws nothing and is not counted.
  void Draw(GpuHandle mesh, int firstIndex, int indexCount, const GpuDraw& d) override {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end() || indexCount <= 0 || firstIndex < 0) return;
    GLMesh& m = it->second;
    if (firstIndex + indexCount > m.indexCount) return;
    ++stats_.draws;
    stats_.indices += indexCount;
    const int shading = static_cast<int>(d.shading);
    // A shading value out of range falls back to program 0 instead of indexing past the array.
    const Program& p = programs_[shading >= 0 && shading < kShadings ? shading : 0];
    const Uniforms& u = p.u;
    api.UseProgram(p.id);
    // GL reads sixteen consecutive floats column by column from this address, so the upload
    // depends on the memory layout of Matrix4x4.
    api.UniformMatrix4fv(u.model, 1, GL_FALSE, &d.model.m00);
    api.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &d.viewProjection.m00);
    Matrix4x4 n = NormalMatrix(d.model);
    api.UniformMatrix4fv(u.normalMatrix, 1, GL_FALSE, &n.m00);
    api.Uniform4fv(u.mainTexST, 1, &d.mainTexST.x);
    api.Uniform4fv(u.color, 1, &d.color.r);
    api.Uniform4fv(u.params, 1, &d.params.x);
    api.Uniform4fv(u.params1, 1, &d.params1.x);
    api.Uniform1f(u.alphaClip, d.alphaClip);
    // Unit 1 goes first so that unit 0 is left active. Texture creation and uploads bind to the
    // active unit, which is harmless because each draw binds both units again.
    BindTexture(1, d.texture1);
    BindTexture(0, d.texture);
    ApplyState(d);
    api.BindVertexArray(m.vao);
    // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6 becomes 24.
    api.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)));
    api.BindVertexArray(0);
  }

  // Fills out with width * height pixels, bottom row first as GL delivers them. A rectangle that
  // is not fully inside the target returns false and leaves out untouched.
  bool ReadPixels(GpuHandle target, int x, int y, int width, int height, Color32* out) override {
    const GLTarget* t = Target(target);
    if (!t || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > t->width || y + height > t->height)
      return false;
    api.BindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    api.PixelStorei(GL_PACK_ALIGNMENT, 1);
    api.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    const GLTarget* bound = Target(boundTarget_);
    // Binding GL_FRAMEBUFFER sets both the read and the draw side, so the target in use before the
    // read is current again.
    api.BindFramebuffer(GL_FRAMEBUFFER, bound ? bound->fbo : 0);
    return true;
  }

  void Finish() override { api.Finish(); }
  // Target textures count as textures too. With just the white texture and the screen in
  // existence, 2 - 1 - 1 reports 0.
  GpuLiveObjects liveObjects() const override {
    // The screen target and the white texture belong to the device itself.
    return {static_cast<int>(textures_.size()) - (screen_ ? 1 : 0) - (white_ ? 1 : 0),
            static_cast<int>(targets_.size()), static_cast<int>(meshes_.size())};
  }

  unsigned TakeError() override { return api.GetError(); }

  // Stretches the whole source over the given rectangle of the destination. Copying a target onto
  // itself is refused.
  bool CopyTarget(GpuHandle source, GpuHandle destination, int x, int y, int width, int height) override {
    const GLTarget* s = Target(source);
    const GLTarget* d = Target(destination);
    if (!s || !d || s == d || width <= 0 || height <= 0) return false;
    api.BindFramebuffer(GL_READ_FRAMEBUFFER, s->fbo);
    api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, d->fbo);
    // A blit obeys the scissor test, so a rectangle left over from the last draw would cut the
    // copy.
    api.Disable(GL_SCISSOR_TEST);
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool same = width == s->width && height == s->height;
    // Equal sizes map texel to texel, so nearest gives an exact copy; only scaling needs the
    // linear filter.
    api.BlitFramebuffer(0, 0, s->width, s->height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                        same ? GL_NEAREST : GL_LINEAR);
    const GLTarget* bound = Target(boundTarget_);
    api.BindFramebuffer(GL_FRAMEBUFFER, bound ? bound->fbo : 0);
    return true;
  }

  // Copies the screen target to the window's framebuffer. It sets the GL viewport without updating
  // the stored one, so BeginFrame must run before drawing goes on.
  void Present(int drawableWidth, int drawableHeight) override {
    if (!screen_ || drawableWidth <= 0 || drawableHeight <= 0) return;
    api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    api.Viewport(0, 0, drawableWidth, drawableHeight);
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api.ClearColor(0, 0, 0, 1);
    api.Clear(GL_COLOR_BUFFER_BIT);
    // Keep the picture's aspect: bars on the long side.
    const PresentArea a = PresentArea::Fit(drawableWidth, drawableHeight, targets_screen_.width, targets_screen_.height);
    const int x = a.x, y = a.y, w = a.width, h = a.height;
    api.BindFramebuffer(GL_READ_FRAMEBUFFER, targets_screen_.fbo);
    api.BlitFramebuffer(0, 0, targets_screen_.width, targets_screen_.height, x, y, x + w, y + h,
                        GL_COLOR_BUFFER_BIT, (w == targets_screen_.width && h == targets_screen_.height) ? GL_NEAREST : GL_LINEAR);
    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    boundTarget_ = ~0u;
  }

 private:
  // The pointer leads into the device's own storage and must not be kept after that target is
  // destroyed or the screen is recreated.
  const GLTarget* Target(GpuHandle target) const {
    if (target == 0) return screen_ ? &targets_screen_ : nullptr;
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
  }

  // Leaves framebuffer 0 bound and boundTarget_ at no target, so callers must bind again what they
  // need. A failure is logged, frees everything made so far and returns an empty record.
  GLTarget MakeTarget(int width, int height, bool depth, GpuPixelFormat format) {
    GLTarget t;
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    GpuSampler s;
    s.repeatU = s.repeatV = false;
    t.texture = CreateTexture(t.width, t.height, format, s);
    textures_[t.texture].ownedByTarget = true;
    api.GenFramebuffers(1, &t.fbo);
    api.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[t.texture].id, 0);
    if (depth) {
      api.GenRenderbuffers(1, &t.depth);
      api.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
      api.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
      api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    GLenum status = api.CheckFramebufferStatus(GL_FRAMEBUFFER);
    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    boundTarget_ = ~0u;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      Debug::LogError("RenderDevice: incomplete render target " + std::to_string(t.width) + "x" +
                      std::to_string(t.height));
      FreeTarget(t);
      return {};
    }
    return t;
  }

  void FreeTarget(GLTarget& t) {
    if (t.fbo) api.DeleteFramebuffers(1, &t.fbo);
    if (t.depth) api.DeleteRenderbuffers(1, &t.depth);
    auto it = textures_.find(t.texture);
    if (it != textures_.end()) {
      api.DeleteTextures(1, &it->second.id);
      textures_.erase(it);
    }
    // Clearing the record makes a second call do nothing, as GL names of 0 are skipped and no
    // texture has handle 0.
    t = {};
  }

  void FreeMesh(GLMesh& m) {
    api.DeleteVertexArrays(1, &m.vao);
    api.DeleteBuffers(1, &m.vbo);
    api.DeleteBuffers(1, &m.ibo);
  }

  // Handle 0 and handles of destroyed textures both end up at the white texture, so a draw does
  // not sample a leftover binding.
  void BindTexture(int unit, GpuHandle texture) {
    auto it = textures_.find(texture ? texture : white_);
    if (it == textures_.end()) it = textures_.find(white_);
    api.ActiveTexture(GL_TEXTURE0 + unit);
    api.BindTexture(GL_TEXTURE_2D, it->second.id);
  }

  // Sets the blend, cull, depth, stencil, scissor and colour mask state anew for each draw, so
  // draws do not depend on what ran before them.
  void ApplyState(const GpuDraw& d) {
    if (d.blend == GpuBlend::Opaque) {
      api.Disable(GL_BLEND);
    } else {
      api.Enable(GL_BLEND);
      switch (d.blend) {
        case GpuBlend::Alpha:
          // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 +
          // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
          api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          break;
        // Adds light only; the destination's alpha is kept.
        case GpuBlend::Additive: api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case GpuBlend::Premultiplied:
          api.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          break;
        default: break;
      }
    }
    if (d.cull == GpuCull::Off) {
      api.Disable(GL_CULL_FACE);
    } else {
      api.Enable(GL_CULL_FACE);
      // The engine's front faces (cross(b - a, c - a) out of the surface) turn clockwise
      // on screen once the view flips z.
      api.FrontFace(GL_CW);
      api.CullFace(d.cull == GpuCull::Back ? GL_BACK : GL_FRONT);
    }
    if (d.depthTest) {
      api.Enable(GL_DEPTH_TEST);
      api.DepthFunc(GL_LEQUAL);
    } else {
      api.Disable(GL_DEPTH_TEST);
    }
    // With the depth test disabled GL writes no depth, whatever this mask says.
    api.DepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
    // Mask shapes change only the stencil, so colour writes are turned off for them.
    bool writeMask = d.stencil == GpuStencil::Write || d.stencil == GpuStencil::Unwrite;
    api.ColorMask(!writeMask, !writeMask, !writeMask, !writeMask);
    if (d.stencil == GpuStencil::Off) {
      api.Disable(GL_STENCIL_TEST);
    } else {
      api.Enable(GL_STENCIL_TEST);
      api.StencilMask(0xFF);
      if (d.stencil == GpuStencil::Write) {
        // Raises the stencil by one only inside the enclosing mask. With stencilRef 2 it passes
        // where the value is 1 and leaves 2; overlapping triangles of the same shape then find 2
        // and do not count twice.
        api.StencilFunc(GL_EQUAL, d.stencilRef - 1, 0xFF);
        api.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      } else if (d.stencil == GpuStencil::Unwrite) {
        // The reverse of Write: drawing the same shape again turns stencilRef back into stencilRef
        // - 1.
        api.StencilFunc(GL_EQUAL, d.stencilRef, 0xFF);
        api.StencilOp(GL_KEEP, GL_KEEP, GL_DECR);
      } else {
        // Ordinary content shows only where the stencil equals stencilRef exactly, and leaves it
        // unchanged.
        api.StencilFunc(GL_EQUAL, d.stencilRef, 0xFF);
        api.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      }
    }
    // The width is the switch: zero or less means no scissor at all, whereas a height of zero or
    // less clips everything.
    if (d.scissorW > 0) {
      api.Enable(GL_SCISSOR_TEST);
      api.Scissor(d.scissorX, d.scissorY, d.scissorW, std::max(0, d.scissorH));
    } else {
      api.Disable(GL_SCISSOR_TEST);
    }
  }

  std::string description_;
  Program programs_[kShadings];
  GpuHandle white_ = 0;
  // One counter serves textures, targets and meshes. It is raised before use, so the first handle
  // is 1 and 0 stays free for its special meanings.
  GpuHandle next_ = 0;
  std::unordered_map<GpuHandle, GLTexture> textures_;
  std::unordered_map<GpuHandle, GLTarget> targets_;
  std::unordered_map<GpuHandle, GLMesh> meshes_;
  // Kept outside targets_ and reached through handle 0, so DestroyTarget cannot remove it; its
  // colour texture still lives in textures_.
  GLTarget targets_screen_;
  bool screen_ = false;
  // ~0u stands for no known target, and Target finds nothing for it.
  GpuHandle boundTarget_ = ~0u;
  int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
};

}  // namespace

// Needs a successful gl::Load first; since Load publishes only a full table, testing one pointer
// is enough. If Init fails, the device is destroyed on return and error holds the reason.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(std::string& error) {
  if (!gl::api.GetString) {
    error = "no GL context";
    return nullptr;
  }
  auto device = std::make_unique<GLRenderDevice>();
  if (!device->Init(error)) return nullptr;
  return device;
}

}  // namespace engine
