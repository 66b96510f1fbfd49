/*
 * Keeps one GPU mesh per terrain data and adds its visible parts to the draw list of ground
 * passes. Collect first syncs the copy: a new resolution or size rebuilds it, otherwise the
 * rectangle taken from TakeMeshChanges is uploaded. Larger maps are split into chunks with several
 * index ranges of falling detail, chosen by distance for each chunk. Skirts hanging from the chunk
 * edges cover the gaps between neighbours of different detail.
 */
#include "engine/src/terrain/TerrainDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/src/render/DrawList.h"
#include "engine/src/render/DrawPass.h"
#include "engine/src/render/GpuResources.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainLayer.h"

namespace engine {

namespace {
// The index fills the upper half and the generation the lower, so a handle that reuses an index
// with a new generation gets its own copy.
std::uint64_t Key(ObjectHandle h) { return (std::uint64_t(h.index) << 32) | h.generation; }
}  // namespace

TerrainDrawer::~TerrainDrawer() {
  for (auto& [k, c] : copies_)
    if (c.mesh) res_.device().DestroyMesh(c.mesh);
}

// Frees meshes whose terrain data no longer exists. Copies hold a handle and not a reference, so
// they do not keep the data alive.
void TerrainDrawer::Sweep() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (!ObjectRegistry::Resolve(it->second.data)) {
      res_.device().DestroyMesh(it->second.mesh);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

// Indexes the data's arrays with the copy's resolution, so both must agree; CopyFor sees to that
// before a partial upload.
GpuVertex TerrainDrawer::Vertex(const Copy& c, const TerrainData& data, int x, int z) const {
  const std::size_t i = std::size_t(z) * c.resolution + x;
  GpuVertex v;
  v.position = data.meshVertices()[i];
  v.normal = data.meshNormals()[i];
  // Texture coordinates in world units; the layer's tiling scales them.
  v.uv = Vector2(v.position.x, v.position.z);
  return v;
}

TerrainDrawer::Copy& TerrainDrawer::CopyFor(TerrainData& data) {
  // The lookup creates an empty copy for data not seen before, and its missing mesh then leads to
  // Build.
  Copy& c = copies_[Key(data.handle())];
  const Vector3 size = data.size();
  if (!c.mesh || c.resolution != data.heightmapResolution() || !(c.size == size)) {
    c.data = data.handle();
    Build(c, data);
  }
  return c;
}

void TerrainDrawer::Build(Copy& c, TerrainData& data) {
  RenderDevice& device = res_.device();
  if (!c.mesh) c.mesh = device.CreateMesh(true);
  const int res = data.heightmapResolution();
  c.resolution = res;
  c.size = data.size();
  c.chunks = res > kChunkedAbove ? (res - 1) / kChunk : 1;
  const int chunkQuads = (res - 1) / c.chunks;
  const int lines = c.chunks + 1;
  c.skirtBase = res * res;
  // The grid comes first, then one line of res vertices per chunk border along z, then the same
  // along x. If res is 129 and chunks comes to 4, there are 5 lines each way: 16641 + 2 * 5 * 129
  // = 17931 vertices.
  c.vertexCount = c.chunks > 1 ? c.skirtBase + 2 * lines * res : c.skirtBase;
  // 2% of the terrain's height but at least 0.05: a height of 600 gives 12, a height of 1 gives
  // 0.05.
  c.skirtDepth = std::max(0.05f, c.size.y * 0.02f);
  // Indices: per chunk, per level, the grid at that step plus skirts along its edges.
  std::vector<std::uint32_t> idx;
  c.first.clear();
  c.count.clear();
  const int levels = Levels(c);
  auto vid = [&](int x, int z) { return std::uint32_t(z * res + x); };
  auto skirtV = [&](int line, int z) { return std::uint32_t(c.skirtBase + line * res + z); };          // x = line * chunk
  auto skirtH = [&](int line, int x) { return std::uint32_t(c.skirtBase + (lines + line) * res + x); };  // z = line * chunk
  for (int cz = 0; cz < c.chunks; ++cz) {
    for (int cx = 0; cx < c.chunks; ++cx) {
      for (int level = 0; level < levels; ++level) {
        // Steps run 1, 2, 4 and so on. A step has to divide chunkQuads, or the last quad would
        // reach past the chunk. Coarser levels reuse the same vertices and skip some of them.
        const int step = 1 << level;
        const int first = static_cast<int>(idx.size());
        const int x0 = cx * chunkQuads, z0 = cz * chunkQuads;
        for (int z = z0; z < z0 + chunkQuads; z += step) {
          for (int x = x0; x < x0 + chunkQuads; x += step) {
            const std::uint32_t v00 = vid(x, z), v10 = vid(x + step, z), v01 = vid(x, z + step),
                                v11 = vid(x + step, z + step);
            // The diagonal from (x, z + 1) to (x + 1, z), as the collider splits its quads.
            idx.insert(idx.end(), {v00, v01, v10, v10, v01, v11});
          }
        }
        // Neighbouring chunks may be drawn at different steps, so their shared edge need not
        // match; the strips hang down from it and fill the cracks. A single chunk has no such
        // neighbour.
        if (c.chunks > 1) {
          auto strip = [&](std::uint32_t a0, std::uint32_t a1, std::uint32_t s0, std::uint32_t s1) {
            // Both windings: the skirt shows from either side.
            idx.insert(idx.end(), {a0, s0, a1, a1, s0, s1, a0, a1, s0, a1, s1, s0});
          };
          for (int t = 0; t < chunkQuads; t += step) {
            strip(vid(x0 + t, z0), vid(x0 + t + step, z0), skirtH(cz, x0 + t), skirtH(cz, x0 + t + step));
            strip(vid(x0 + t, z0 + chunkQuads), vid(x0 + t + step, z0 + chunkQuads), skirtH(cz + 1, x0 + t),
                  skirtH(cz + 1, x0 + t + step));
            strip(vid(x0, z0 + t), vid(x0, z0 + t + step), skirtV(cx, z0 + t), skirtV(cx, z0 + t + step));
            strip(vid(x0 + chunkQuads, z0 + t), vid(x0 + chunkQuads, z0 + t + step), skirtV(cx + 1, z0 + t),
                  skirtV(cx + 1, z0 + t + step));
          }
        }
        // Ranges are stored by cz, then cx, then level. Collect computes its index from this
        // order, so the two must change together.
        c.first.push_back(first);
        c.count.push_back(static_cast<int>(idx.size()) - first);
      }
    }
  }
  device.UploadIndices(c.mesh, static_cast<int>(idx.size()), idx.data());
  // Every vertex once; later frames send only changed rectangles.
  scratch_.assign(std::size_t(c.vertexCount), GpuVertex{});
  device.UploadVertices(c.mesh, c.vertexCount, 0, 0, nullptr);
  // The full upload below covers whatever was pending; left in place, it would be sent again by
  // the next Sync.
  data.TakeMeshChanges();
  UploadRegion(c, data, 0, 0, res, res);
}

void TerrainDrawer::UploadRegion(Copy& c, TerrainData& data, int x, int y, int w, int h) {
  RenderDevice& device = res_.device();
  const int res = c.resolution;
  // x and y are clamped first because the room left for w and h depends on them: with res 33, x 30
  // and w 10, w becomes 3.
  x = std::clamp(x, 0, res);
  y = std::clamp(y, 0, res);
  w = std::clamp(w, 0, res - x);
  h = std::clamp(h, 0, res - y);
  if (w == 0 || h == 0) return;
  const bool whole = x == 0 && y == 0 && w == res && h == res;
  scratch_.resize(std::size_t(whole ? res * res : w));
  if (whole) {
    for (int z = 0; z < res; ++z)
      for (int i = 0; i < res; ++i) scratch_[std::size_t(z) * res + i] = Vertex(c, data, i, z);
    device.UploadVertices(c.mesh, c.vertexCount, 0, res * res, scratch_.data());
  } else {
    // Rows of a partial rectangle are not adjacent in the vertex buffer, so each goes up on its
    // own.
    for (int z = y; z < y + h; ++z) {
      for (int i = 0; i < w; ++i) scratch_[i] = Vertex(c, data, x + i, z);
      device.UploadVertices(c.mesh, c.vertexCount, z * res + x, w, scratch_.data());
    }
  }
  if (c.chunks <= 1) return;
  // Skirt vertices on the chunk lines that cross the rectangle.
  const int chunkQuads = (res - 1) / c.chunks;
  const int lines = c.chunks + 1;
  scratch_.resize(std::size_t(std::max(w, h)));
  // Skirt vertices are lowered copies of grid vertices and must follow them, or old skirts would
  // stay behind after an edit. With chunkQuads 32, a rectangle covering x 30 to 34 refreshes the
  // line at 32. Each line number is tried once along x and once along z.
  for (int line = 0; line < lines; ++line) {
    const int at = line * chunkQuads;
    if (at >= x && at < x + w) {
      for (int i = 0; i < h; ++i) {
        GpuVertex v = Vertex(c, data, at, y + i);
        v.position.y -= c.skirtDepth;
        scratch_[i] = v;
      }
      device.UploadVertices(c.mesh, c.vertexCount, c.skirtBase + line * res + y, h, scratch_.data());
    }
    if (at >= y && at < y + h) {
      for (int i = 0; i < w; ++i) {
        GpuVertex v = Vertex(c, data, x + i, at);
        v.position.y -= c.skirtDepth;
        scratch_[i] = v;
      }
      device.UploadVertices(c.mesh, c.vertexCount, c.skirtBase + (lines + line) * res + x, w, scratch_.data());
    }
  }
}

long long TerrainDrawer::Sync(TerrainData& data) {
  auto it = copies_.find(Key(data.handle()));
  // Has to be worked out before CopyFor, which rebuilds the copy and makes these values match.
  const bool fresh = it == copies_.end() || it->second.resolution != data.heightmapResolution() ||
                     !(it->second.size == data.size());
  Copy& c = CopyFor(data);
  if (fresh) return c.vertexCount;
  HeightmapRegion r = data.TakeMeshChanges();
  if (r.empty()) return 0;
  UploadRegion(c, data, r.x, r.y, r.width, r.height);
  // Counts the grid vertices of the rectangle; skirt vertices sent along with them are left out.
  return static_cast<long long>(r.width) * r.height;
}

void TerrainDrawer::Collect(const DrawPass& pass, DrawList& list) {
  if (pass.kind != DrawPass::Kind::Ground) return;
  for (const Ref<Terrain>& terrain : Terrain::activeTerrains()) {
    if (!terrain || !pass.InMask(terrain->owner()->layer())) continue;
    World::Guard([&] { Collect(*terrain, pass, list); });
  }
}

bool TerrainDrawer::GroundHeight(const Vector3& point, float& height) const {
  Ref<Terrain> terrain = Terrain::activeTerrain();
  if (!terrain) return false;
  // SampleHeight is relative to the terrain, so its position is added back. Without an active
  // terrain, height is left untouched.
  height = terrain->SampleHeight(point) + terrain->GetPosition().y;
  return true;
}

void TerrainDrawer::Collect(const Terrain& terrain, const DrawPass& pass, DrawList& list) {
  Ref<TerrainData> dataRef = terrain.terrainData();
  TerrainData* data = dataRef.get();
  if (!data) return;
  Sync(*data);
  // Sync has just created or refreshed this entry, so the lookup finds a built mesh.
  Copy& c = copies_[Key(data->handle())];
  const Vector3 origin = terrain.GetPosition();
  DrawList::Item it;
  it.mesh = c.mesh;
  GpuDraw& d = it.draw;
  // Translation alone, in line with Terrain::SampleHeight, which also ignores rotation and scale.
  d.model = Matrix4x4::Translate(origin);
  d.viewProjection = pass.viewProjection;
  d.shading = GpuShading::Lit;
  d.cull = GpuCull::Back;
  // Layer 0 colours (and textures) the whole surface.
  const auto& layers = data->terrainLayers();
  if (!layers.empty() && layers[0]) {
    const TerrainLayer& layer = *layers[0];
    d.color = layer.diffuseColor;
    if (layer.diffuseTexture) {
      d.texture = res_.TextureFor(layer.diffuseTexture.get());
      // Texture coordinates are in world units, so a tile size of 4 gives a scale of 0.25, one
      // repeat per 4 units, and an offset of 2 shifts by half a tile. A size of 0 counts as 1 to
      // avoid dividing by it.
      const float tx = layer.tileSize.x != 0 ? layer.tileSize.x : 1, tz = layer.tileSize.y != 0 ? layer.tileSize.y : 1;
      d.mainTexST = Vector4(1 / tx, 1 / tz, layer.tileOffset.x / tx, layer.tileOffset.y / tz);
    }
  } else {
    d.color = Color(0.85f, 0.75f, 0.55f, 1);
  }
  auto add = [&](int k) {
    it.first = c.first[k];
    it.count = c.count[k];
    list.Add(it);
  };
  if (c.chunks <= 1) {
    add(0);
    return;
  }
  const int chunkQuads = (c.resolution - 1) / c.chunks;
  const float cw = c.size.x / static_cast<float>(c.chunks), cl = c.size.z / static_cast<float>(c.chunks);
  const float chunkSize = std::max(cw, cl);
  (void)chunkQuads;
  for (int cz = 0; cz < c.chunks; ++cz) {
    for (int cx = 0; cx < c.chunks; ++cx) {
      const Vector3 center(origin.x + (cx + 0.5f) * cw, origin.y + c.size.y * 0.5f, origin.z + (cz + 0.5f) * cl);
      // The box spans the full possible height, not the chunk's real heights, and is widened by
      // the skirt depth so that hanging skirts are not culled.
      const Vector3 extents(cw * 0.5f, c.size.y * 0.5f + c.skirtDepth, cl * 0.5f);
      if (!pass.frustum.Visible(center, extents)) continue;
      // Horizontal distance is taken to the box's side and is 0 above the chunk, while the
      // vertical one is taken to its middle.
      const float dx = std::max(0.0f, std::fabs(pass.position.x - center.x) - extents.x);
      const float dz = std::max(0.0f, std::fabs(pass.position.z - center.z) - extents.z);
      const float dy = pass.position.y - center.y;
      const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
      // With a chunk size of 100, full detail is used below 250, every second sample below 500 and
      // every fourth beyond. Level 2 can be picked here, so a chunked copy needs at least three
      // levels.
      const int level = dist < 2.5f * chunkSize ? 0 : dist < 5.0f * chunkSize ? 1 : 2;
      // With 4 chunks a side and 3 levels, cz 1, cx 2 and level 1 give (4 + 2) * 3 + 1 = 19.
      const int k = (cz * c.chunks + cx) * Levels(c) + level;
      add(k);
    }
  }
}

}  // namespace engine
