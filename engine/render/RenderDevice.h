#pragma once
// What the renderer asks of the GPU, in handles and plain arrays. The GL device draws;
// the null device (headless logic runs and tests) hands out handles and counts what it
// was asked to do, so a frame's passes can be checked without GL.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Window;

using GpuHandle = std::uint32_t;  // 0 is none

// One vertex layout for everything the engine draws.
struct GpuVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color = Color::white;
};

enum class GpuPixelFormat { RGBA8, R8 };
enum class GpuBlend { Opaque, Alpha, Additive, Premultiplied };
enum class GpuCull { Off, Back, Front };
// Masks nest: Write raises the stencil from stencilRef - 1 to stencilRef where drawn (colour
// untouched), Test draws only where it equals stencilRef, Unwrite lowers it back.
enum class GpuStencil { Off, Write, Test, Unwrite };

struct GpuSampler {
  bool repeatU = true;
  bool repeatV = true;
  bool bilinear = true;
  bool mipmaps = false;
};

// What the one shader program does with a draw.
enum class GpuShading {
  Unlit = 0,       // texture x colour x vertex colour
  Lit = 1,         // the same, lit by the pass's directional light and ambient
  AlphaTexture = 2,  // glyphs: the texture's red channel is coverage
  Blur = 3,        // Gaussian of nine taps along params.xy, in texels of the texture
  Halo = 4,        // params colour with alpha texture.r x (1 - params1.x x texture1.r) x
                   // params.a: a glow from a blurred mask, cut out by the sharp one
  CrossFade = 5,   // mix(texture, texture1, params.x)
  BlobShadow = 6,  // a soft dark disc from the uv's distance to the centre
  SoftDisc = 7,    // a soft white disc the same way (particles without a texture)
  FlatColor = 8,   // params, whatever the texture and colours (masks)
};

struct GpuDraw {
  Matrix4x4 model = Matrix4x4::identity;
  Matrix4x4 viewProjection = Matrix4x4::identity;
  GpuShading shading = GpuShading::Unlit;
  Color color = Color::white;
  Vector4 mainTexST{1, 1, 0, 0};  // scale x, y, offset x, y
  GpuHandle texture = 0;            // none draws white
  GpuHandle texture1 = 0;
  Vector4 params;
  Vector4 params1;
  GpuBlend blend = GpuBlend::Opaque;
  GpuCull cull = GpuCull::Back;
  bool depthTest = true;
  bool depthWrite = true;
  GpuStencil stencil = GpuStencil::Off;
  int stencilRef = 1;
  // Fragments with less alpha are dropped (so a mask takes its sprite's shape).
  float alphaClip = 0;
  // Clip rectangle in target pixels; off when width is 0.
  int scissorX = 0, scissorY = 0, scissorW = 0, scissorH = 0;
};

struct GpuLighting {
  Vector3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels, world space
  Color color = Color::white;
  Color ambient{0.4f, 0.4f, 0.45f, 1};
};

// Counters of one frame (reset by BeginFrame).
struct GpuFrameStats {
  int targets = 0;   // SetTarget calls
  int clears = 0;
  int draws = 0;
  long long vertices = 0;  // vertices uploaded
  long long indices = 0;   // indices drawn
  int textureUploads = 0;
};

// Device objects alive now: textures (those of targets included), targets and meshes.
struct GpuLiveObjects {
  int textures = 0;
  int targets = 0;
  int meshes = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual bool drawsPixels() const = 0;
  virtual std::string description() const = 0;

  // Textures; pixels are rows bottom first, 4 bytes a pixel (RGBA8) or 1 (R8).
  virtual GpuHandle CreateTexture(int width, int height, GpuPixelFormat format, const GpuSampler& sampler) = 0;
  virtual void UploadTexture(GpuHandle texture, int x, int y, int width, int height, const void* pixels) = 0;
  virtual void SetSampler(GpuHandle texture, const GpuSampler& sampler) = 0;
  virtual void DestroyTexture(GpuHandle texture) = 0;

  // Off-screen targets with a colour texture (usable as a draw's texture) and optional
  // depth and stencil.
  virtual GpuHandle CreateTarget(int width, int height, bool depth, GpuPixelFormat format) = 0;
  virtual GpuHandle TargetTexture(GpuHandle target) = 0;
  virtual void DestroyTarget(GpuHandle target) = 0;

  // Meshes: a vertex and an index buffer. Resizing (a count other than the buffer's)
  // replaces the buffer; otherwise only the range [first, first + count) is written.
  virtual GpuHandle CreateMesh(bool dynamic) = 0;
  virtual void UploadVertices(GpuHandle mesh, int totalCount, int first, int count, const GpuVertex* vertices) = 0;
  virtual void UploadIndices(GpuHandle mesh, int count, const std::uint32_t* indices) = 0;
  virtual void DestroyMesh(GpuHandle mesh) = 0;

  // The frame: the screen is a target of the render resolution, scaled to the window by
  // Present.
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  // 0 is the screen.
  virtual void SetTarget(GpuHandle target) = 0;
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  virtual void Clear(bool color, const Color& value, bool depth) = 0;
  virtual void SetLighting(const GpuLighting& lighting) = 0;
  virtual void Draw(GpuHandle mesh, int firstIndex, int indexCount, const GpuDraw& draw) = 0;
  // Rows bottom first into out; false when this device keeps no pixels.
  virtual bool ReadPixels(GpuHandle target, int x, int y, int width, int height, Color32* out) = 0;
  // Shows the screen target in the window's drawable area (letterboxed to its aspect).
  virtual void Present(int drawableWidth, int drawableHeight) = 0;
  // Waits until everything asked so far is drawn (for timings).
  virtual void Finish() {}
  virtual GpuLiveObjects liveObjects() const { return {}; }
  // The oldest error the GPU API raised since the last call, 0 for none.
  virtual unsigned TakeError() { return 0; }
  // Copies the whole colour picture of source into the rectangle of destination (0: the
  // screen), scaled when the sizes differ, without drawing; false when this device cannot,
  // and the caller draws the copy instead.
  virtual bool CopyTarget(GpuHandle /*source*/, GpuHandle /*destination*/, int /*x*/, int /*y*/, int /*width*/,
                          int /*height*/) {
    return false;
  }

  const GpuFrameStats& stats() const { return stats_; }

 protected:
  GpuFrameStats stats_;
};

// Where Present shows a screen of screenW x screenH in a drawable area of drawableW x
// drawableH: scaled to fit and centred, in drawable pixels from the bottom-left.
struct PresentArea {
  int x = 0, y = 0, width = 0, height = 0;
  static PresentArea Fit(int drawableW, int drawableH, int screenW, int screenH) {
    PresentArea a;
    if (drawableW <= 0 || drawableH <= 0 || screenW <= 0 || screenH <= 0) return a;
    const double scale = std::min(static_cast<double>(drawableW) / screenW, static_cast<double>(drawableH) / screenH);
    a.width = static_cast<int>(screenW * scale + 0.5);
    a.height = static_cast<int>(screenH * scale + 0.5);
    a.x = (drawableW - a.width) / 2;
    a.y = (drawableH - a.height) / 2;
    return a;
  }
};

// Null device for headless runs.
std::unique_ptr<RenderDevice> CreateNullRenderDevice();
// GL device on the window's current context; null with error set when the context cannot
// run the engine's programs.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(std::string& error);

}  // namespace engine
