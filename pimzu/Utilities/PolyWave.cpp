/*
 * Splits a mesh into unshared triangles, then moves its vertices up and down each frame. Awake
 * rebuilds the mesh and keeps a copy of its positions in vertices; Update rewrites only y in that
 * copy and uploads it, so x and z stay as they were.
 */
#include "pimzu/Utilities/PolyWave.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// The corner-by-corner copy of an attribute; an attribute the mesh lacks stays absent.
template <class T>
std::vector<T> Unshared(const std::vector<T>& values, const std::vector<int>& indices) {
  std::vector<T> out;
  if (values.empty()) return out;
  out.reserve(indices.size());
  for (int i : indices) out.push_back(values[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace

void PolyWave::Awake() {
  mesh = GetComponent<MeshFilter>()->mesh();
  mesh->MarkDynamic();
  const std::vector<int> triangles = mesh->triangles();
  const std::vector<Vector3> unshared = Unshared(mesh->vertices(), triangles);
  // Texture coordinates and colours are split with the corners, so a textured or painted
  // mesh keeps its look.
  const std::vector<Vector2> uv = Unshared(mesh->uv(), triangles);
  const std::vector<Color> colors = Unshared(mesh->colors(), triangles);
  // Each corner is now its own vertex, so the indices simply count up: two triangles over 4 shared
  // vertices become 6 vertices, numbered 0 to 5.
  std::vector<int> indices(triangles.size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  // Emptied first: the old indices need not fit the new vertex count.
  mesh->Clear(false);
  mesh->set_vertices(unshared);
  mesh->set_uv(uv);
  mesh->set_colors(colors);
  mesh->set_triangles(indices);
  mesh->RecalculateBounds();
  mesh->RecalculateNormals();
  vertices = mesh->vertices();
  // Squared so that Update can set it against squared distances without a root: 0.75 becomes
  // 0.5625. A value assigned after this point is taken as already squared.
  waveLength = waveLength * waveLength;
}

void PolyWave::Update() {
  if (!mesh || waveLength == 0) return;
  const float base = Time::time() * pi2 * waveFrequency;
  const Vector3 origin = waveOriginPosition;
  const float oy2 = origin.y * origin.y;
  for (Vector3& v : vertices) {
    const float dx = v.x - origin.x, dz = v.z - origin.z;
    // The vertex's own y is left out: Update overwrites it, and the phase would otherwise depend
    // on the last frame's height.
    const float d = oy2 + dx * dx + dz * dz;
    // Only the part within one wave matters to the sine. With a squared length of 0.5625, d = 0.75
    // leaves 0.1875, a third of a cycle.
    const float r = std::fmod(d, waveLength);
    v.y = waveHeight * Mathf::Sin(base + pi2 * r / waveLength);
  }
  mesh->set_vertices(vertices);
  mesh->RecalculateNormals();
}

ENGINE_TYPE(PolyWave) {
  t.Base<MonoBehaviour>()
      .Requires<MeshFilter>()
      .DisallowMultiple()
      .Field("waveHeight", &PolyWave::waveHeight)
      .Field("waveFrequency", &PolyWave::waveFrequency)
      .Field("waveLength", &PolyWave::waveLength)
      .Field("waveOriginPosition", &PolyWave::waveOriginPosition);
}
