#pragma once
// An off-screen render target. As data it has a size, a depth buffer size and a format;
// without a GPU device its picture is a CPU buffer (RGBA8, row 0 at the bottom) that
// ReadPixels copies from. Temporary targets come from a per-world pool that keeps only a
// few idle ones from frame to frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Default = 7, R8 = 16 };

template <>
struct EnumNames<RenderTextureFormat> {
  static constexpr bool defined = true;
  static constexpr std::pair<RenderTextureFormat, const char*> names[] = {
      {RenderTextureFormat::ARGB32, "ARGB32"}, {RenderTextureFormat::Default, "Default"}, {RenderTextureFormat::R8, "R8"}};
};

class RenderTexture : public Texture {
 public:
  static constexpr int kMaxSize = 16384;
  // Pooled targets idle longer than this many frames are dropped; at most kMaxIdle stay.
  static constexpr int kIdleFrames = 8;
  static constexpr int kMaxIdle = 16;

  // Sizes from 1 to kMaxSize; depth 0, 16, 24 (or 32, taken as 24).
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
  ~RenderTexture() override;

  // Only before Create (InvalidOperationException afterwards).
  void set_width(int width);
  void set_height(int height);
  int depth() const { return depth_; }
  void set_depth(int depth);
  RenderTextureFormat format() const { return format_; }
  bool isTemporary() const { return temporary_; }

  // Allocates the target (also done on first use); true when it exists afterwards.
  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  // The target that rendering and ReadPixels use; none is the screen.
  static Ref<RenderTexture> active();
  static void set_active(const Ref<RenderTexture>& target);

  static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                         RenderTextureFormat format = RenderTextureFormat::Default);
  static void ReleaseTemporary(const Ref<RenderTexture>& target);
  // Pooled targets of the current world, in use or idle.
  static int TemporaryCount();

  // The CPU picture (created on demand), for the null device and tests.
  std::vector<Color32>& cpuPixels();
  const std::vector<Color32>& cpuPixels() const { return pixels_; }

  // How pixels are read back from a target (nullptr: the screen). A GPU device installs its
  // own; an empty one restores the CPU readback, which has no screen.
  struct Readback {
    // The target's size in pixels; false when it cannot be read.
    std::function<bool(const RenderTexture* target, int& width, int& height)> size;
    // Rows bottom first into out (width * height pixels), inside the size given above.
    std::function<void(const RenderTexture* target, int x, int y, int width, int height, Color32* out)> read;
  };
  static void SetReadback(Readback readback);
  static const Readback& readback();

 private:
  friend class RenderTexturePool;
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::Default;
  bool created_ = false;
  bool temporary_ = false;
  bool temporaryInUse_ = false;
  std::vector<Color32> pixels_;
};

}  // namespace engine
