/*
 * Keeps a mesh's CPU-side arrays consistent with each other. An attribute channel is either empty
 * or as long as the vertices, and indices stay inside the vertex array in groups of three. Setters
 * check first, and on bad data log an error and leave the mesh unchanged; accepted changes move
 * version_. Vertices therefore go in before attributes and triangles, and Clear comes first when
 * the new vertex array is too short for the old triangles.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"

namespace engine {

namespace {

// Copies values into target, also when values lies inside target itself.
template <class T>
void Assign(std::vector<T>& target, std::span<const T> values) {
  // std::less orders pointers even into unrelated arrays, where a plain < has no guaranteed
  // result.
  const std::less<const T*> before;
  const T* begin = target.data();
  const T* end = begin + target.size();
  if (!values.empty() && !before(values.data(), begin) && before(values.data(), end)) {
    // Assigning a vector from its own elements isn't allowed, so they are copied out first. This
    // happens when a caller passes part of the mesh's own array back in.
    std::vector<T> copy(values.begin(), values.end());
    target.swap(copy);
    return;
  }
  target.assign(values.begin(), values.end());
}

}  // namespace

// One empty sub-mesh exists from the start, so SetTriangles can fill index 0 straight away.
Mesh::Mesh() : subMeshes_(1) {}

Mesh::Mesh(const Mesh& source)
    : Object(),
      vertices_(source.vertices_),
      uv_(source.uv_),
      normals_(source.normals_),
      colors_(source.colors_),
      tangents_(source.tangents_),
      subMeshes_(source.subMeshes_),
      bounds_(source.bounds_),
      dynamic_(source.dynamic_) {
  name_ = source.name_;
}

Mesh::~Mesh() = default;

// Stops at the first bad index, so a rejected array logs one error. The negative test comes before
// the cast, which would turn -1 into a huge number.
bool Mesh::IndicesFit(std::span<const int> indices, std::size_t vertexCount, const char* what) const {
  for (int i : indices)
    if (i < 0 || static_cast<std::size_t>(i) >= vertexCount) {
      Debug::LogError(std::string(what) + " Some indices are referencing out of bounds vertices. IndexCount: " +
                      std::to_string(indices.size()) + ", VertexCount: " + std::to_string(vertexCount));
      return false;
    }
  return true;
}

// The stored triangles are tested against the new length before anything changes. Bounds aren't
// recomputed here.
void Mesh::set_vertices(std::span<const Vector3> vertices) {
  for (const auto& sub : subMeshes_)
    for (int i : sub)
      if (static_cast<std::size_t>(i) >= vertices.size()) {
        Debug::LogError(
            "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
            "triangles array.");
        return;
      }
  Assign(vertices_, vertices);
  const std::size_t n = vertices_.size();
  // Channels in use take the new length: going from 4 to 6 vertices adds two default values, and
  // shrinking cuts the tail. Empty channels stay empty, meaning unused.
  auto follow = [n](auto& channel) {
    if (!channel.empty()) channel.resize(n);
  };
  follow(uv_);
  follow(normals_);
  follow(colors_);
  follow(tangents_);
  ++version_;
}

template <class T>
bool Mesh::SetAttribute(std::vector<T>& target, std::span<const T> values, const char* name) {
  // An empty array is accepted whatever the vertex count and removes the channel.
  if (!values.empty() && values.size() != vertices_.size()) {
    Debug::LogError(std::string("Mesh.") + name +
                    " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
  }
  Assign(target, values);
  ++version_;
  return true;
}

void Mesh::set_uv(std::span<const Vector2> uv) { SetAttribute(uv_, uv, "uv"); }
void Mesh::set_normals(std::span<const Vector3> normals) { SetAttribute(normals_, normals, "normals"); }
void Mesh::set_colors(std::span<const Color> colors) { SetAttribute(colors_, colors, "colors"); }
void Mesh::set_tangents(std::span<const Vector4> tangents) { SetAttribute(tangents_, tangents, "tangents"); }

// Joins the sub-meshes in order into a new array; the borders between them are lost.
std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
  return all;
}

void Mesh::set_triangles(std::span<const int> indices) {
  if (indices.size() % 3 != 0) {
    Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    return;
  }
  if (!IndicesFit(indices, vertices_.size(), "Failed setting triangles.")) return;
  // Copied before the assignment because the indices may point into a sub-mesh that it replaces.
  // All earlier sub-meshes give way to this single one.
  std::vector<int> sub(indices.begin(), indices.end());
  subMeshes_.assign(1, std::move(sub));
  RecalculateBounds();
  ++version_;
}

// Added sub-meshes start empty; lowering the count discards the last ones with their triangles.
void Mesh::set_subMeshCount(int count) {
  if (count < 0) throw ArgumentOutOfRangeException("Mesh.subMeshCount: " + std::to_string(count) + " is negative");
  subMeshes_.resize(static_cast<std::size_t>(count));
  ++version_;
}

void Mesh::SetTriangles(std::span<const int> indices, int submesh, bool calculateBounds) {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
    return;
  }
  if (indices.size() % 3 != 0) {
    Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    return;
  }
  if (!IndicesFit(indices, vertices_.size(), "Failed setting triangles.")) return;
  Assign(subMeshes_[static_cast<std::size_t>(submesh)], indices);
  // When the caller passes false, the old bounds stay, and setting fitting ones is up to the
  // caller.
  if (calculateBounds) RecalculateBounds();
  ++version_;
}

// Returns a reference into the mesh, valid only until the sub-mesh list is changed.
const std::vector<int>& Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount())
    throw ArgumentOutOfRangeException("Mesh.GetTriangles: sub-mesh " + std::to_string(submesh) + " of " +
                                      std::to_string(subMeshCount()));
  return subMeshes_[static_cast<std::size_t>(submesh)];
}

void Mesh::set_bounds(const Bounds& b) {
  bounds_ = b;
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
  } else {
    // Starting from the first vertex keeps the origin out of the box: x values 5 and 7 give 5..7,
    // not 0..7. Vertices no triangle uses count too.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const auto& v : vertices_) {
      mn = Vector3::Min(mn, v);
      mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
  }
  ++version_;
}

// Sums the face normals at each shared vertex and then normalises, which smooths across faces.
// Vertices without a face of non-zero area end with a zero normal.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size(), Vector3());
  for (const auto& sub : subMeshes_)
    for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
      const auto a = static_cast<std::size_t>(sub[t]), b = static_cast<std::size_t>(sub[t + 1]),
                 c = static_cast<std::size_t>(sub[t + 2]);
      // The cross product's length is twice the area: larger faces weigh more.
      const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      sum[a] += n;
      sum[b] += n;
      sum[c] += n;
    }
  // Any non-zero sum counts, however small the mesh.
  for (auto& n : sum) {
    // Squaring in double keeps tiny sums alive: 1e-25 squared is 1e-50, which a float would round
    // to zero.
    const double len = std::sqrt(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y +
                                 static_cast<double>(n.z) * n.z);
    n = len > 0 ? Vector3(static_cast<float>(n.x / len), static_cast<float>(n.y / len), static_cast<float>(n.z / len))
                : Vector3();
  }
  normals_.swap(sum);
  ++version_;
}

void Mesh::Clear(bool /*keepVertexLayout*/) {
  vertices_.clear();
  uv_.clear();
  normals_.clear();
  colors_.clear();
  tangents_.clear();
  // Returns to the constructor's state of one empty sub-mesh, not none.
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
