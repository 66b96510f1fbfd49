#pragma once
// Terrains on the device: the data's CPU render mesh uploaded once, then only the
// rectangle each write changed. Maps above 129 samples are drawn in chunks, culled on
// their own, with coarser steps far from the camera and skirts that hide the seams between
// steps. Near chunks use the full grid with the collider's diagonal, so what is drawn there
// is exactly the collider's surface.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class GpuResources;
class Terrain;
class TerrainData;
struct Frustum;

class TerrainDrawer {
 public:
  static constexpr int kChunk = 32;        // quads per chunk side
  static constexpr int kChunkedAbove = 129;

  explicit TerrainDrawer(GpuResources& resources) : res_(resources) {}
  ~TerrainDrawer();
  TerrainDrawer(const TerrainDrawer&) = delete;
  TerrainDrawer& operator=(const TerrainDrawer&) = delete;

  void Draw(const Terrain& terrain, const Matrix4x4& viewProjection, const Vector3& cameraPosition,
            const Frustum& frustum);
  // Brings the device copy of data up to date; returns the vertices uploaded.
  long long Sync(TerrainData& data);
  void Sweep();

 private:
  struct Copy {
    ObjectHandle data;
    GpuHandle mesh = 0;
    int resolution = 0;
    Vector3 size;
    int chunks = 1;  // per side
    int vertexCount = 0;
    int skirtBase = 0;
    float skirtDepth = 0;
    // Per chunk and step level: first index and count.
    std::vector<int> first;
    std::vector<int> count;
  };
  static int Levels(const Copy& c) { return c.chunks > 1 ? 3 : 1; }
  Copy& CopyFor(TerrainData& data);
  void Build(Copy& c, TerrainData& data);
  void UploadRegion(Copy& c, TerrainData& data, int x, int y, int w, int h);
  GpuVertex Vertex(const Copy& c, const TerrainData& data, int x, int z) const;

  GpuResources& res_;
  std::unordered_map<std::uint64_t, Copy> copies_;
  std::vector<GpuVertex> scratch_;
};

}  // namespace engine
