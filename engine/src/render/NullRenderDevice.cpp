// The device of headless runs: handles and counters, no pixels.
#include <unordered_map>
#include <unordered_set>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Textures, targets and meshes draw their handles from one counter, so a handle is not reused and
// does not name two kinds of object. The first one is 1, which leaves 0 free to mean no object.
class NullRenderDevice final : public RenderDevice {
 public:
  bool drawsPixels() const override { return false; }
  std::string description() const override { return "null"; }

  GpuHandle CreateTexture(int, int, GpuPixelFormat, const GpuSampler&) override {
    textures_.insert(++next_);
    return next_;
  }
  void UploadTexture(GpuHandle, int, int, int, int, const void*) override { ++stats_.textureUploads; }
  void SetSampler(GpuHandle, const GpuSampler&) override {}
  void DestroyTexture(GpuHandle texture) override { textures_.erase(texture); }
  GpuHandle CreateTarget(int, int, bool, GpuPixelFormat) override {
    // A target takes two handles, one for itself and one for its texture: on a new device they are
    // 1 and 2. The texture is recorded only in targetTextures_, so it goes away with its target.
    GpuHandle t = ++next_;
    targetTextures_[t] = ++next_;
    return t;
  }
  GpuHandle TargetTexture(GpuHandle target) override {
    auto it = targetTextures_.find(target);
    return it == targetTextures_.end() ? 0 : it->second;
  }
  void DestroyTarget(GpuHandle target) override { targetTextures_.erase(target); }
  GpuHandle CreateMesh(bool) override {
    meshes_.insert(++next_);
    return next_;
  }
  void UploadVertices(GpuHandle, int, int, int count, const GpuVertex*) override { stats_.vertices += count; }
  void UploadIndices(GpuHandle, int, const std::uint32_t*) override {}
  void DestroyMesh(GpuHandle mesh) override { meshes_.erase(mesh); }
  void BeginFrame(int w, int h) override {
    // The counters cover one frame: anything uploaded before this call is no longer counted after
    // it.
    stats_ = {};
    width_ = w;
    height_ = h;
  }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void SetTarget(GpuHandle) override { ++stats_.targets; }
  void SetViewport(int, int, int, int) override {}
  void Clear(bool, const Color&, bool) override { ++stats_.clears; }
  void SetLighting(const GpuLighting&) override {}
  void Draw(GpuHandle, int, int indexCount, const GpuDraw&) override {
    ++stats_.draws;
    // Counts indices drawn, not uploaded, so a mesh drawn twice counts twice.
    stats_.indices += indexCount;
  }
  // Reports failure and leaves the caller's buffer unwritten.
  bool ReadPixels(GpuHandle, int, int, int, int, Color32*) override { return false; }
  void Present(int, int) override {}
  GpuLiveObjects liveObjects() const override {
    const int targets = static_cast<int>(targetTextures_.size());
    // Target textures are not in textures_, so they are added here: 3 textures and 2 targets
    // report 5 textures and 2 targets.
    return {static_cast<int>(textures_.size()) + targets, targets, static_cast<int>(meshes_.size())};
  }

 private:
  GpuHandle next_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::unordered_map<GpuHandle, GpuHandle> targetTextures_;
  std::unordered_set<GpuHandle> textures_;
  std::unordered_set<GpuHandle> meshes_;
};

}  // namespace

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace engine
