/*
 * Exercises Mesh as a container that owns its arrays and guards their consistency. Vertices go in
 * first, triangles refer to them by index, and optional attributes must match the vertex count.
 * The tests cover copying in and out, refusal of bad input without side effects, when bounds are
 * computed, how normals are weighted, and the independence of a copied mesh.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"

using namespace engine;

namespace {
// Two triangles of a unit square in the XY plane, facing -Z.
const std::vector<Vector3> kSquare = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
// Index 3 is used by the second triangle only, so cutting the mesh to three vertices would leave
// that index without a vertex.
const std::vector<int> kSquareTriangles = {0, 1, 2, 0, 2, 3};
}  // namespace

TEST(Mesh, SettersCopyAndTheGettersConcatenateSubMeshes) {
  Mesh m;
  std::vector<Vector3> v = kSquare;
  m.set_vertices(v);
  // Changing the caller's vector afterwards must not reach the mesh.
  v[0] = Vector3(9, 9, 9);
  EXPECT_EQ(m.vertices()[0], Vector3(0, 0, 0));
  m.set_subMeshCount(2);
  m.SetTriangles(std::vector<int>{0, 1, 2}, 0);
  m.SetTriangles(std::vector<int>{0, 2, 3}, 1);
  // The lists are joined in sub-mesh order: {0, 1, 2} from 0, then {0, 2, 3} from 1.
  EXPECT_EQ(m.triangles(), kSquareTriangles);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{0, 2, 3}));
  EXPECT_THROW(m.GetTriangles(2), ArgumentOutOfRangeException);
  // One list makes one sub-mesh again.
  m.set_triangles(kSquareTriangles);
  EXPECT_EQ(m.subMeshCount(), 1);
  // A mesh's own array handed back to it.
  m.set_vertices(m.vertices());
  EXPECT_EQ(m.vertices(), kSquare);
  // Part of its own array: the copy is taken before the old one goes.
  Mesh part;
  part.set_vertices(kSquare);
  part.set_vertices(std::span<const Vector3>(part.vertices().data() + 1, 3));
  EXPECT_EQ(part.vertices(), (std::vector<Vector3>{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
}

TEST(Mesh, BadArraysAreRefusedWithAnErrorAndChangeNothing) {
  ScopedLogCapture log;
  Mesh m;
  m.set_vertices(kSquare);
  m.set_triangles(kSquareTriangles);
  // Taken after the valid setup, so an unchanged version at the end shows that the refused calls
  // did not count as edits.
  const auto before = m.version();
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // The mesh has 4 vertices and one sub-mesh, so index 4 and sub-mesh 1 are each the first value
  // out of range.
  const Case cases[] = {
      {"uv of the wrong length", [&] { m.set_uv(std::vector<Vector2>(3)); }},
      {"normals of the wrong length", [&] { m.set_normals(std::vector<Vector3>(5)); }},
      {"triangles not in threes", [&] { m.set_triangles(std::vector<int>{0, 1}); }},
      {"an index past the vertices", [&] { m.set_triangles(std::vector<int>{0, 1, 4}); }},
      {"a negative index", [&] { m.SetTriangles(std::vector<int>{0, -1, 2}, 0); }},
      {"a sub-mesh that does not exist", [&] { m.SetTriangles(std::vector<int>{0, 1, 2}, 1); }},
      {"fewer vertices than the triangles use", [&] { m.set_vertices(std::vector<Vector3>(3)); }},
  };
  int errors = 0;
  for (const Case& c : cases) {
    c.call();
    // The running total demands exactly one error a case: a silent refusal or a second message
    // shows up at the case that caused it.
    EXPECT_EQ(log->Count(LogLevel::Error), ++errors) << c.what;
  }
  EXPECT_EQ(m.version(), before);
  EXPECT_EQ(m.vertices(), kSquare);
  EXPECT_EQ(m.triangles(), kSquareTriangles);
  EXPECT_TRUE(m.uv().empty());
}

TEST(Mesh, AttributesFollowTheVertexCountAndEmptyRemovesThem) {
  Mesh m;
  m.set_vertices(kSquare);
  m.set_colors(std::vector<Color>(4, Color::red));
  std::vector<Vector3> more = kSquare;
  more.push_back({2, 2, 0});
  m.set_vertices(more);
  // The colors grow from 4 to 5 along with the vertices: old entries keep their place and the new
  // one is a default Color.
  ASSERT_EQ(m.colors().size(), 5u);
  EXPECT_EQ(m.colors()[3], Color::red);
  EXPECT_EQ(m.colors()[4], Color());
  EXPECT_TRUE(m.normals().empty());  // absent stays absent
  m.set_colors({});
  EXPECT_TRUE(m.colors().empty());
}

TEST(Mesh, BoundsComeWithTrianglesNotWithVertices) {
  Mesh m;
  m.set_vertices(kSquare);
  // Without triangles the bounds stay empty, even though four vertices are set.
  EXPECT_EQ(m.bounds().size(), Vector3());
  m.set_triangles(kSquareTriangles);
  EXPECT_EQ(m.bounds().center, Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(m.bounds().size(), Vector3(1, 1, 0));
  std::vector<Vector3> moved = kSquare;
  for (auto& v : moved) v.y += 3;
  m.set_vertices(moved);
  // Moving the vertices leaves the old box in place. It is stale until RecalculateBounds, which
  // takes the centre's y from 0.5 to 3.5.
  EXPECT_EQ(m.bounds().center, Vector3(0.5f, 0.5f, 0));
  m.RecalculateBounds();
  EXPECT_EQ(m.bounds().center, Vector3(0.5f, 3.5f, 0));
}

TEST(Mesh, RecalculatedNormalsFollowTheWindingAndTheArea) {
  Mesh m;
  m.set_vertices(kSquare);
  m.set_triangles(kSquareTriangles);
  m.RecalculateNormals();
  for (const auto& n : m.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
  // A tiny mesh still gets unit normals.
  std::vector<Vector3> tiny;
  // The edges shrink to 1e-4 and their cross product to about 1e-8, so normalizing with a coarse
  // "almost zero" threshold would give a zero normal here.
  for (const auto& v : kSquare) tiny.push_back(v * 1e-4f);
  m.set_vertices(tiny);
  m.RecalculateNormals();
  EXPECT_NEAR(m.normals()[0].z, -1.0f, 1e-6f);
  // Two faces at right angles, one twice the area: the shared vertex leans to the larger.
  Mesh corner;
  // At vertex 0 the cross products are (0, 0, -4) and (-1, 0, 0). Their sum (-1, 0, -4) normalizes
  // to about (-0.24, 0, -0.97). An unweighted average would make x and z equal and fail the strict
  // comparison below.
  corner.set_vertices(std::vector<Vector3>{{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  corner.set_triangles(std::vector<int>{0, 1, 2, 0, 3, 4});
  corner.RecalculateNormals();
  const Vector3 n = corner.normals()[0];
  EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
  EXPECT_GT(std::fabs(n.z), std::fabs(n.x));
}

TEST(Mesh, CopiesShareNoArray) {
  Mesh source;
  source.set_name("Wave");
  source.set_vertices(kSquare);
  source.set_triangles(kSquareTriangles);
  Mesh copy(source);
  EXPECT_EQ(copy.name(), "Wave");
  EXPECT_EQ(copy.triangles(), kSquareTriangles);
  // An array the source never had stays absent in the copy.
  EXPECT_TRUE(copy.tangents().empty());
  std::vector<Vector3> changed = kSquare;
  changed[2] = Vector3(5, 5, 5);
  copy.set_vertices(changed);
  EXPECT_EQ(source.vertices()[2], Vector3(1, 1, 0));
}
