/*
 * Keeps a render texture's size, depth, format and CPU pixels, and lends out temporary targets
 * from a pool that each world has for itself. Size and depth can change only while the texture is
 * not created; Create allocates the pixels and Release frees them and opens the settings again.
 * Pixel reads go through one process-wide Readback pair, which starts as a CPU version and is
 * replaced by a render system that can read its device.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/src/render/GpuResources.h"

namespace engine {

namespace {

Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}

// Both limits are inclusive. Callers run this before they store anything, so a throw leaves the
// texture as it was.
void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > RenderTexture::kMaxSize || height > RenderTexture::kMaxSize)
    throw ArgumentException("RenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
                            " is out of range (1 to " + std::to_string(RenderTexture::kMaxSize) + " a side)");
}

// 32 is accepted but stored as 24, so a request for 32 bits can reuse a pooled target made with
// 24.
int CheckDepth(int depth) {
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
    throw ArgumentException("RenderTexture: depth buffer of " + std::to_string(depth) +
                            " bits is not supported (0, 16 or 24)");
  return depth == 32 ? 24 : depth;
}

RenderTexture::Readback CpuReadback() {
  RenderTexture::Readback r;
  r.size = [](const RenderTexture* target, int& w, int& h) {
    if (!target) return false;  // no screen without a device
    w = target->width();
    h = target->height();
    return true;
  };
  // Expects a target that is not null and a rectangle inside it; size has already refused the null
  // screen.
  r.read = [](const RenderTexture* target, int x, int y, int w, int h, Color32* out) {
    // The const_cast is needed because cpuPixels creates the store on first use. A target that was
    // never created therefore reads as transparent black.
    auto& px = const_cast<RenderTexture*>(target)->cpuPixels();
    // Pixels lie row after row: in a target 4 wide, x = 1 and y = 2 is element 2 * 4 + 1 = 9.
    const std::size_t tw = static_cast<std::size_t>(target->width());
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        *out++ = px[static_cast<std::size_t>(y + row) * tw + static_cast<std::size_t>(x + col)];
  };
  return r;
}

// Built on first use, so reads work before any render system exists.
RenderTexture::Readback& CurrentReadback() {
  static RenderTexture::Readback readback = CpuReadback();
  return readback;
}

}  // namespace

// Temporary targets of one world: reused by size, depth and format; idle ones age out at
// the end of each frame so the pool stays small.
class RenderTexturePool : public FrameSystem {
 public:
  explicit RenderTexturePool(World& world) : world_(world) {}

  struct Entry {
    // The pool is the owner. A Ref handed out does not keep the texture alive once its entry is
    // dropped.
    std::unique_ptr<RenderTexture> texture;
    // The frame of the last release; it means something only while the texture is not in use.
    std::uint64_t idleSince = 0;
  };

  // Takes the first idle entry that matches in all four values. Depth must have been through
  // CheckDepth already, or 32 would never match a stored 24. A reused target keeps its old pixels
  // and name, so the caller has to clear it or draw over all of it.
  Ref<RenderTexture> Get(int width, int height, int depth, RenderTextureFormat format) {
    for (auto& e : entries_) {
      RenderTexture& t = *e.texture;
      if (!t.temporaryInUse_ && t.width() == width && t.height() == height && t.depth() == depth &&
          t.format() == format) {
        t.temporaryInUse_ = true;
        return Ref<RenderTexture>(&t);
      }
    }
    auto t = std::make_unique<RenderTexture>(width, height, depth, format);
    t->temporary_ = true;
    t->temporaryInUse_ = true;
    t->set_name("TempBuffer " + std::to_string(++made_) + " " + std::to_string(width) + "x" + std::to_string(height));
    // Creating it makes the size and depth setters throw, which keeps the values the pool matches
    // on from changing.
    t->Create();
    // Taken before the move below empties t; the texture itself stays at the same address.
    Ref<RenderTexture> ref(t.get());
    entries_.push_back({std::move(t), 0});
    return ref;
  }

  // The result says whether the texture belongs to this pool, not whether it was in use. A second
  // release is logged here and still returns true, so the caller does not log it again.
  bool Release(RenderTexture* texture, std::uint64_t frame) {
    for (auto& e : entries_)
      if (e.texture.get() == texture) {
        if (!texture->temporaryInUse_) {
          Debug::LogError("RenderTexture.ReleaseTemporary: '" + texture->name() + "' was already released");
          return true;
        }
        texture->temporaryInUse_ = false;
        e.idleSince = frame;
        return true;
      }
    return false;
  }

  void EndOfFrame() override {
    const std::uint64_t frame = world_.time().frameCount;
    // Targets in use never age. One idle since frame 10 goes in the first frame after 10 +
    // kIdleFrames.
    std::erase_if(entries_, [frame](const Entry& e) {
      return !e.texture->temporaryInUse_ && frame - e.idleSince > static_cast<std::uint64_t>(RenderTexture::kIdleFrames);
    });
    // Then the oldest idle ones beyond the cap.
    std::vector<Entry*> idle;
    // These pointers reach into entries_, so nothing may be added or erased until the last of them
    // has been used.
    for (auto& e : entries_)
      if (!e.texture->temporaryInUse_) idle.push_back(&e);
    if (idle.size() > static_cast<std::size_t>(RenderTexture::kMaxIdle)) {
      std::sort(idle.begin(), idle.end(), [](Entry* a, Entry* b) { return a->idleSince < b->idleSince; });
      // Only the textures are destroyed here; the emptied entries stay until the erase below,
      // which keeps the pointers valid. With 10 idle and a cap of 8, the two released longest ago
      // go. The check above keeps the unsigned subtraction from wrapping.
      for (std::size_t i = 0; i < idle.size() - RenderTexture::kMaxIdle; ++i) idle[i]->texture.reset();
      std::erase_if(entries_, [](const Entry& e) { return !e.texture; });
    }
  }

  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  World& world_;
  std::vector<Entry> entries_;
  // Counts up only, so a name's number is not given out twice by one pool.
  int made_ = 0;
};

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(CheckDepth(depth)), format_(format) {
  CheckSize(width, height);
  if (format != RenderTextureFormat::ARGB32 && format != RenderTextureFormat::Default &&
      format != RenderTextureFormat::R8)
    throw ArgumentException("RenderTexture: unsupported format " + std::to_string(static_cast<int>(format)));
  width_ = width;
  height_ = height;
  // A blur or a copy at the edge must not fetch the opposite side of the picture.
  set_wrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::set_width(int width) {
  if (created_) throw InvalidOperationException("Setting the size of an already created render texture is not supported");
  CheckSize(width, height_);
  width_ = width;
  Touch();
}

void RenderTexture::set_height(int height) {
  if (created_) throw InvalidOperationException("Setting the size of an already created render texture is not supported");
  CheckSize(width_, height);
  height_ = height;
  Touch();
}

void RenderTexture::set_depth(int depth) {
  if (created_) throw InvalidOperationException("Setting the depth of an already created render texture is not supported");
  depth_ = CheckDepth(depth);
  Touch();
}

// Calling it again changes nothing and keeps the pixels. Every format gets the same Color32 store,
// cleared to transparent black.
bool RenderTexture::Create() {
  if (!created_) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0));
    created_ = true;
    Touch();
  }
  return true;
}

void RenderTexture::Release() {
  // The device target goes now, not at the end of the frame (drawing makes one without Create).
  if (World* w = World::Find(nullptr))  // no world has no device copies
    if (auto* renderer = w->FindSystem<RenderSystem>()) renderer->resources().Drop(handle());
  if (!created_) return;
  created_ = false;
  pixels_.clear();
  // clear alone keeps the capacity, so this asks for the memory back as well.
  pixels_.shrink_to_fit();
  Touch();
}

// Creates the store if needed. The reference must not be used across a Release, which empties the
// vector.
std::vector<Color32>& RenderTexture::cpuPixels() {
  Create();
  return pixels_;
}

Ref<RenderTexture> RenderTexture::active() { return Active(); }

void RenderTexture::set_active(const Ref<RenderTexture>& target) {
  if (RenderTexture* t = target.get()) t->Create();
  Active() = target;
}

// The checks run before the pool is touched, so a bad size or depth throws without adding an
// entry.
Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  CheckSize(width, height);
  return World::Require().GetSystem<RenderTexturePool>().Get(width, height, CheckDepth(depth), format);
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& target) {
  RenderTexture* t = target.get();
  if (!t) return;
  World& world = World::Require();
  // Two ways to be refused: the texture never came from a pool, or it came from the pool of
  // another world.
  if (!t->temporary_ || !world.GetSystem<RenderTexturePool>().Release(t, world.time().frameCount))
    Debug::LogError("RenderTexture.ReleaseTemporary: '" + t->name() + "' was not taken with GetTemporary");
}

// Counts targets in use as well as idle ones.
int RenderTexture::TemporaryCount() {
  World* w = World::Find(nullptr);  // no world holds no temporaries
  if (!w) return 0;
  auto* pool = w->FindSystem<RenderTexturePool>();
  return pool ? pool->Count() : 0;
}

// The two functions are replaced as a pair. If either is missing the CPU version takes both
// places, so SetReadback({}) is the way to reset.
void RenderTexture::SetReadback(Readback readback) {
  if (!readback.size || !readback.read) readback = CpuReadback();
  CurrentReadback() = std::move(readback);
}

const RenderTexture::Readback& RenderTexture::readback() { return CurrentReadback(); }

}  // namespace engine
