#pragma once
// Terrains on the device: the data's CPU render mesh uploaded once, then only the
// rectangle each write changed. Maps above 129 samples are drawn in chunks, culled on
// their own, with coarser steps far from the camera and skirts that hide the seams between
// steps. Near chunks use the full grid with the collider's diagonal, so what is drawn there
// is exactly the collider's surface. As the draw collector of terrains it fills each
// camera's ground round, and is the ground that blob shadows lie on (the first active
// terrain).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "engine/src/render/DrawCollector.h"

namespace engine {

class GpuResources;
class Terrain;
class TerrainData;
class World;

class TerrainDrawer : public DrawCollector {
 public:
  static constexpr int kChunk = 32;        // quads per chunk side
  static constexpr int kChunkedAbove = 129;

  TerrainDrawer(World& /*world*/, GpuResources& resources) : res_(resources) {}
  ~TerrainDrawer() override;
  TerrainDrawer(const TerrainDrawer&) = delete;
  TerrainDrawer& operator=(const TerrainDrawer&) = delete;

  void Collect(const DrawPass& pass, DrawList& list) override;
  bool GroundHeight(const Vector3& point, float& height) const override;
  // Releases the copies of destroyed data.
  void EndFrame() override { Sweep(); }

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
  void Collect(const Terrain& terrain, const DrawPass& pass, DrawList& list);
  Copy& CopyFor(TerrainData& data);
  void Build(Copy& c, TerrainData& data);
  void UploadRegion(Copy& c, TerrainData& data, int x, int y, int w, int h);
  GpuVertex Vertex(const Copy& c, const TerrainData& data, int x, int z) const;

  GpuResources& res_;
  std::unordered_map<std::uint64_t, Copy> copies_;
  std::vector<GpuVertex> scratch_;
};

}  // namespace engine
