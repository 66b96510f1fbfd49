#pragma once
// Device copies of the CPU-side data objects, uploaded on first use and again when their
// version moves; copies of destroyed objects are released by Sweep. Also per-frame
// geometry batches (UI, particles, GUI) streamed into reusable dynamic meshes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Texture;
class RenderTexture;
class Mesh;
class GlyphAtlas;

class GpuResources {
 public:
  explicit GpuResources(RenderDevice& device);
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  RenderDevice& device() { return device_; }

  // 0 for none (the device draws white).
  GpuHandle TextureFor(const Texture* texture);
  // The device target of a render texture (made on first use, remade on a size change).
  GpuHandle TargetFor(const RenderTexture& texture);

  struct MeshCopy {
    GpuHandle mesh = 0;
    std::vector<int> start;  // per sub-mesh: first index and count
    std::vector<int> count;
  };
  // Null for a mesh without vertices or triangles.
  const MeshCopy* MeshFor(const Mesh& mesh);

  GpuHandle AtlasTexture(GlyphAtlas& atlas);

  // A dynamic mesh for streamed geometry, one per slot, reused frame after frame.
  GpuHandle StreamMesh(int slot);
  // One triangle past the corners of clip space (positions -1..3, uv 0..2), so that it
  // covers the whole target with uv 0..1 there; three indices, made once.
  GpuHandle FullScreenTriangle();

  // Drops copies of objects that no longer exist (called once a frame).
  void Sweep();
  // Drops the device copy of one texture or render texture now (a released render texture);
  // the next use makes a new one.
  void Drop(ObjectHandle handle);

 private:
  struct TextureCopy {
    GpuHandle texture = 0;
    GpuHandle target = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool depth = false;
    std::uint32_t seen = 0;
  };
  struct MeshEntry {
    MeshCopy copy;
    std::uint64_t version = 0;
    int vertexCount = 0;
  };
  RenderDevice& device_;
  std::unordered_map<std::uint64_t, std::pair<ObjectHandle, TextureCopy>> textures_;
  std::unordered_map<std::uint64_t, std::pair<ObjectHandle, MeshEntry>> meshes_;
  std::vector<GpuHandle> streams_;
  GpuHandle fullScreen_ = 0;
  GpuHandle atlas_ = 0;
  std::uint64_t atlasVersion_ = 0;
  std::uint64_t atlasGeneration_ = 0;
  std::vector<GpuVertex> scratch_;
  std::vector<std::uint32_t> indexScratch_;
};

// Streamed geometry of one pass: quads and triangles with their draw state, drawn in order.
class DrawBatch {
 public:
  struct Command {
    int firstIndex = 0;
    int indexCount = 0;
    GpuDraw draw;
  };
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Starts a command; following Add* calls extend it.
  void Begin(const GpuDraw& draw);
  // Corners counter-clockwise from the lower-left.
  void AddQuad(const GpuVertex& a, const GpuVertex& b, const GpuVertex& c, const GpuVertex& d);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  std::uint32_t AddVertex(const GpuVertex& v);
  bool empty() const { return indices.empty(); }
  void Flush(GpuResources& resources, int slot);

  std::vector<GpuVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Command> commands;
};

}  // namespace engine
