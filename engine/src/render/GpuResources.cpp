/*
 * Keeps device copies of textures, render targets, meshes and the glyph atlas, and refreshes a
 * copy when its source's version differs from the one recorded. Object copies are cached under
 * their handle; Sweep frees those whose object no longer resolves, Drop frees one texture early,
 * and the destructor frees what is left, so the device must still be alive then. DrawBatch gathers
 * vertices, indices and commands in memory, and Flush uploads them into a StreamMesh slot and
 * draws them.
 */
#include "engine/src/render/GpuResources.h"

#include "engine/font/GlyphAtlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Index 3 with generation 2 gives 0x300000002. Including the generation keeps a new object that
// reuses an index from finding the old object's copy.
std::uint64_t Key(ObjectHandle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

GpuSampler SamplerOf(const Texture& t, bool mipmaps) {
  GpuSampler s;
  s.repeatU = t.wrapModeU() == TextureWrapMode::Repeat;
  s.repeatV = t.wrapModeV() == TextureWrapMode::Repeat;
  s.bilinear = t.filterMode() != FilterMode::Point;
  s.mipmaps = mipmaps;
  return s;
}

}  // namespace

GpuResources::GpuResources(RenderDevice& device) : device_(device) {}

GpuResources::~GpuResources() {
  for (auto& [k, e] : textures_) {
    // A render texture's copy.texture came from TargetTexture, so only the target is destroyed;
    // plain textures have no target.
    if (e.second.target) device_.DestroyTarget(e.second.target);
    else if (e.second.texture) device_.DestroyTexture(e.second.texture);
  }
  for (auto& [k, e] : meshes_) device_.DestroyMesh(e.second.copy.mesh);
  for (GpuHandle s : streams_)
    if (s) device_.DestroyMesh(s);
  if (atlas_) device_.DestroyTexture(atlas_);
  if (fullScreen_) device_.DestroyMesh(fullScreen_);
}

GpuHandle GpuResources::TargetFor(const RenderTexture& rt) {
  auto& [handle, copy] = textures_[Key(rt.handle())];
  handle = rt.handle();
  const bool depth = rt.depth() > 0;
  // A target's size and depth are fixed at creation, so a change to either means destroying it.
  // Resetting copy makes the next block build a new one.
  if (copy.target && (copy.width != rt.width() || copy.height != rt.height() || copy.depth != depth)) {
    device_.DestroyTarget(copy.target);
    copy = {};
  }
  if (!copy.target) {
    copy.target = device_.CreateTarget(rt.width(), rt.height(), depth,
                                       rt.format() == RenderTextureFormat::R8 ? GpuPixelFormat::R8 : GpuPixelFormat::RGBA8);
    copy.texture = device_.TargetTexture(copy.target);
    copy.width = rt.width();
    copy.height = rt.height();
    copy.depth = depth;
    // Forgets the old version, so a source with a nonzero version gets its sampler set on the new
    // texture below.
    copy.version = 0;
  }
  if (copy.version != rt.version()) {
    device_.SetSampler(copy.texture, SamplerOf(rt, false));
    copy.version = rt.version();
  }
  return copy.target;
}

GpuHandle GpuResources::TextureFor(const Texture* texture) {
  if (!texture) return 0;
  if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    GpuHandle target = TargetFor(*rt);
    return target ? device_.TargetTexture(target) : 0;
  }
  const auto* t2 = dynamic_cast<const Texture2D*>(texture);
  if (!t2) return 0;
  auto& [handle, copy] = textures_[Key(t2->handle())];
  handle = t2->handle();
  if (copy.texture && copy.version == t2->version()) return copy.texture;
  // Only a size change needs a new texture; otherwise the handle is kept and just the sampler and
  // pixels are updated.
  if (copy.texture && (copy.width != t2->width() || copy.height != t2->height())) {
    device_.DestroyTexture(copy.texture);
    copy.texture = 0;
  }
  const GpuSampler sampler = SamplerOf(*t2, t2->mipChain());
  if (!copy.texture) {
    copy.texture = device_.CreateTexture(t2->width(), t2->height(), GpuPixelFormat::RGBA8, sampler);
    copy.width = t2->width();
    copy.height = t2->height();
  } else {
    device_.SetSampler(copy.texture, sampler);
  }
  const auto& px = t2->pixelData();
  // Uploads only when the pixel count matches, since the device reads width times height entries.
  // The version is recorded either way, so the next attempt waits for a version change.
  if (px.size() == std::size_t(t2->width()) * std::size_t(t2->height()))
    device_.UploadTexture(copy.texture, 0, 0, t2->width(), t2->height(), px.data());
  copy.version = t2->version();
  return copy.texture;
}

const GpuResources::MeshCopy* GpuResources::MeshFor(const Mesh& mesh) {
  // An empty mesh returns before a cache entry or device mesh is made for it.
  if (mesh.vertexCount() == 0) return nullptr;
  auto& [handle, entry] = meshes_[Key(mesh.handle())];
  handle = mesh.handle();
  if (!entry.copy.mesh) entry.copy.mesh = device_.CreateMesh(mesh.isDynamic());
  if (entry.version != mesh.version()) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    scratch_.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      GpuVertex& g = scratch_[i];
      g.position = v[i];
      // Attribute arrays may be shorter than the positions; the gaps get an up normal, zero uv and
      // white.
      g.normal = i < n.size() ? n[i] : Vector3(0, 1, 0);
      g.uv = i < uv.size() ? uv[i] : Vector2(0, 0);
      g.color = i < c.size() ? c[i] : Color::white;
    }
    device_.UploadVertices(entry.copy.mesh, static_cast<int>(v.size()), 0, static_cast<int>(v.size()), scratch_.data());
    indexScratch_.clear();
    entry.copy.start.clear();
    entry.copy.count.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      const auto& tris = mesh.GetTriangles(s);
      // Submeshes are packed into one index buffer: counts of 6 and 3 give starts 0 and 6. Indices
      // need no offset because all submeshes share the same vertices.
      entry.copy.start.push_back(static_cast<int>(indexScratch_.size()));
      entry.copy.count.push_back(static_cast<int>(tris.size()));
      for (int i : tris) indexScratch_.push_back(static_cast<std::uint32_t>(i));
    }
    device_.UploadIndices(entry.copy.mesh, static_cast<int>(indexScratch_.size()), indexScratch_.data());
    entry.version = mesh.version();
  }
  // Null when there are no submeshes. Otherwise the pointer leads into the cache entry and must
  // not be kept past a Sweep that erases it.
  return entry.copy.start.empty() ? nullptr : &entry.copy;
}

GpuHandle GpuResources::AtlasTexture(GlyphAtlas& atlas) {
  if (!atlas_ || atlasGeneration_ != atlas.generation()) {
    if (!atlas_) {
      GpuSampler s;
      s.repeatU = s.repeatV = false;
      atlas_ = device_.CreateTexture(atlas.width(), atlas.height(), GpuPixelFormat::R8, s);
    }
    atlasGeneration_ = atlas.generation();
    // 0 marks the texture as holding nothing current, which turns the next upload into a full one
    // whatever rows are dirty.
    atlasVersion_ = 0;
  }
  if (atlasVersion_ != atlas.version()) {
    int first = 0, last = 0;
    atlas.TakeDirtyRows(first, last);
    if (atlasVersion_ == 0) {
      first = 0;
      last = atlas.height();
    }
    // Rows are uploaded from first up to but not including last: with width 512, rows 10 to 14
    // send 4 rows starting at entry 5120.
    if (first < last)
      device_.UploadTexture(atlas_, 0, first, atlas.width(), last - first,
                            atlas.pixels().data() + std::size_t(first) * atlas.width());
    atlasVersion_ = atlas.version();
  }
  return atlas_;
}

GpuHandle GpuResources::StreamMesh(int slot) {
  // Negative slots share slot 0. Asking for slot 3 first grows the list to 4, and the skipped
  // slots stay 0 until they are used.
  if (slot < 0) slot = 0;
  if (static_cast<std::size_t>(slot) >= streams_.size()) streams_.resize(slot + 1, 0);
  if (!streams_[slot]) streams_[slot] = device_.CreateMesh(true);
  return streams_[slot];
}

GpuHandle GpuResources::FullScreenTriangle() {
  if (fullScreen_) return fullScreen_;
  fullScreen_ = device_.CreateMesh(false);
  // One oversized triangle covers the whole -1 to 1 square without a diagonal seam. Position 3
  // pairs with uv 2, so uv is exactly 1 at the square's edge.
  GpuVertex v[3];
  v[0].position = Vector3(-1, -1, 0);
  v[0].uv = Vector2(0, 0);
  v[1].position = Vector3(3, -1, 0);
  v[1].uv = Vector2(2, 0);
  v[2].position = Vector3(-1, 3, 0);
  v[2].uv = Vector2(0, 2);
  const std::uint32_t indices[3] = {0, 1, 2};
  device_.UploadVertices(fullScreen_, 3, 0, 3, v);
  device_.UploadIndices(fullScreen_, 3, indices);
  return fullScreen_;
}

void GpuResources::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The handle stored beside each copy tells whether the object still exists, without touching
    // the object. erase returns the next entry, so only the other branch advances.
    if (!ObjectRegistry::Resolve(it->second.first)) {
      TextureCopy& c = it->second.second;
      if (c.target) device_.DestroyTarget(c.target);
      else if (c.texture) device_.DestroyTexture(c.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!ObjectRegistry::Resolve(it->second.first)) {
      device_.DestroyMesh(it->second.second.copy.mesh);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Frees a texture or target at once instead of waiting for Sweep; meshes are not looked up. If the
// object is used again, a new copy is built.
void GpuResources::Drop(ObjectHandle handle) {
  auto it = textures_.find(Key(handle));
  if (it == textures_.end()) return;
  TextureCopy& c = it->second.second;
  if (c.target) device_.DestroyTarget(c.target);
  else if (c.texture) device_.DestroyTexture(c.texture);
  textures_.erase(it);
}

void DrawBatch::Begin(const GpuDraw& draw) {
  Command c;
  // The command starts at the current end of the indices and grows with each AddTriangle, so its
  // range is contiguous.
  c.firstIndex = static_cast<int>(indices.size());
  c.draw = draw;
  commands.push_back(c);
}

std::uint32_t DrawBatch::AddVertex(const GpuVertex& v) {
  vertices.push_back(v);
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void DrawBatch::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
  // Without a Begin the indices are still stored but belong to no command; DrawList's scene stream
  // works this way and tracks the ranges in its items.
  if (!commands.empty()) commands.back().indexCount += 3;
}

void DrawBatch::AddQuad(const GpuVertex& a, const GpuVertex& b, const GpuVertex& c, const GpuVertex& d) {
  std::uint32_t i = AddVertex(a);
  AddVertex(b);
  AddVertex(c);
  AddVertex(d);
  // Corners must go around the outline, as the quad is split along a to c: a first vertex of 4
  // gives triangles 4, 5, 6 and 4, 6, 7.
  AddTriangle(i, i + 1, i + 2);
  AddTriangle(i, i + 2, i + 3);
}

void DrawBatch::Flush(GpuResources& resources, int slot) {
  if (indices.empty()) {
    // Commands can exist without indices, so they are dropped here too and cannot leak into the
    // next round.
    Clear();
    return;
  }
  RenderDevice& d = resources.device();
  GpuHandle mesh = resources.StreamMesh(slot);
  const int n = static_cast<int>(vertices.size());
  d.UploadVertices(mesh, n, 0, n, vertices.data());
  d.UploadIndices(mesh, static_cast<int>(indices.size()), indices.data());
  for (const Command& c : commands)
    if (c.indexCount > 0) d.Draw(mesh, c.firstIndex, c.indexCount, c.draw);
  Clear();
}

}  // namespace engine
