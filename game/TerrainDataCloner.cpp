/*
 * Builds a second terrain data object from a source through its getters and setters. Clone sets
 * resolutions and size before it writes the height and detail arrays that depend on them, and uses
 * the private helpers for the prototype and tree lists. TerrainDigger calls it once at Start and
 * from then on changes only the copy.
 */
#include "game/TerrainDataCloner.h"

#include "engine/base/Exception.h"

using namespace engine;

Ref<TerrainData> TerrainDataCloner::Clone(const Ref<TerrainData>& source) {
  if (!source) throw ArgumentNullException("TerrainDataCloner.Clone: the source terrain data is missing");
  const TerrainData& src = *source;
  Ref<TerrainData> copy = TerrainData::Create();
  TerrainData& dst = *copy;
  dst.set_alphamapResolution(src.alphamapResolution());
  dst.set_baseMapResolution(src.baseMapResolution());
  dst.set_detailPrototypes(CloneDetailPrototypes(src.detailPrototypes()));
  // The resolution comes from the source, while the second argument is fixed here. It has to be
  // set before the detail layers are written below.
  dst.SetDetailResolution(src.detailResolution(), 16);
  // The resolution first: setting it keeps the sample spacing, the size then fixes it.
  dst.set_heightmapResolution(src.heightmapResolution());
  dst.set_size(src.size());
  dst.set_wavingGrassAmount(src.wavingGrassAmount());
  dst.set_wavingGrassSpeed(src.wavingGrassSpeed());
  dst.set_wavingGrassStrength(src.wavingGrassStrength());
  dst.set_wavingGrassTint(src.wavingGrassTint());
  dst.set_terrainLayers(src.terrainLayers());
  // The whole map is copied in one block, from sample 0,0 over res by res samples.
  const int res = src.heightmapResolution();
  dst.SetHeights(0, 0, src.GetHeights(0, 0, res, res));
  // There is one detail layer per prototype, so the prototype count bounds the loop and layer i of
  // the copy matches prototype i set above.
  const int layers = static_cast<int>(src.detailPrototypes().size());
  for (int i = 0; i < layers; ++i)
    dst.SetDetailLayer(0, 0, i, src.GetDetailLayer(0, 0, src.detailWidth(), src.detailHeight(), i));
  dst.set_treePrototypes(CloneTreePrototypes(src.treePrototypes()));
  dst.set_treeInstances(CloneTreeInstances(src.treeInstances()));
  return copy;
}

// Copies member by member into default-built entries, keeping the order because detail layers
// refer to prototypes by index. A member not named here keeps its default in the copy.
std::vector<DetailPrototype> TerrainDataCloner::CloneDetailPrototypes(const std::vector<DetailPrototype>& source) {
  std::vector<DetailPrototype> out(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const DetailPrototype& s = source[i];
    DetailPrototype& d = out[i];
    d.dryColor = s.dryColor;
    d.healthyColor = s.healthyColor;
    d.maxHeight = s.maxHeight;
    d.maxWidth = s.maxWidth;
    d.minHeight = s.minHeight;
    d.minWidth = s.minWidth;
    d.noiseSpread = s.noiseSpread;
    d.prototype = s.prototype;
    d.prototypeTexture = s.prototypeTexture;
    d.renderMode = s.renderMode;
    d.usePrototypeMesh = s.usePrototypeMesh;
    d.useInstancing = s.useInstancing;
  }
  return out;
}

std::vector<TreePrototype> TerrainDataCloner::CloneTreePrototypes(const std::vector<TreePrototype>& source) {
  std::vector<TreePrototype> out(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    out[i].bendFactor = source[i].bendFactor;
    out[i].prefab = source[i].prefab;
  }
  return out;
}

// Copies whole elements, so unlike the prototype helpers it needs no change when TreeInstance
// gains a member.
std::vector<TreeInstance> TerrainDataCloner::CloneTreeInstances(const std::vector<TreeInstance>& source) {
  return std::vector<TreeInstance>(source.begin(), source.end());
}
