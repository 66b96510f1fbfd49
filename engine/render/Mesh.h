#pragma once
// Triangle meshes as CPU data. Setters copy their input; an empty array removes that
// attribute. Attribute arrays other than vertices must match the vertex count, and
// triangle indices must name existing vertices: a setter given anything else logs an error
// and changes nothing. Indices are 32-bit. Front faces: cross(b - a, c - a) points out of
// the surface, which is also the normal RecalculateNormals computes.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh : public Object {
 public:
  Mesh();
  // A copy of every array, the sub-meshes and the bounds; named like the source.
  Mesh(const Mesh& source);
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh() override;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Other attributes follow a new vertex count (cut or padded with zeros); indices that no
  // longer fit make the call fail.
  void set_vertices(std::span<const Vector3> vertices);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Every sub-mesh's indices, in order.
  std::vector<int> triangles() const;
  // One sub-mesh holding these indices; the bounds are recomputed.
  void set_triangles(std::span<const int> indices);
  const std::vector<Vector2>& uv() const { return uv_; }
  void set_uv(std::span<const Vector2> uv);
  const std::vector<Vector3>& normals() const { return normals_; }
  void set_normals(std::span<const Vector3> normals);
  const std::vector<Color>& colors() const { return colors_; }
  void set_colors(std::span<const Color> colors);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void set_tangents(std::span<const Vector4> tangents);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Added sub-meshes are empty; removed ones drop their indices.
  void set_subMeshCount(int count);
  void SetTriangles(std::span<const int> indices, int submesh, bool calculateBounds = true);
  const std::vector<int>& GetTriangles(int submesh) const;

  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& b);
  void RecalculateBounds();
  // Area-weighted face normals summed on the vertices each triangle names.
  void RecalculateNormals();
  void Clear(bool keepVertexLayout = true);

  // A hint for devices that the mesh is rewritten often.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  std::uint64_t version() const { return version_; }

 private:
  template <class T>
  bool SetAttribute(std::vector<T>& target, std::span<const T> values, const char* name);
  bool IndicesFit(std::span<const int> indices, std::size_t vertexCount, const char* what) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector4> tangents_;
  std::vector<std::vector<int>> subMeshes_;
  Bounds bounds_;
  bool dynamic_ = false;
  std::uint64_t version_ = 1;
};

}  // namespace engine
