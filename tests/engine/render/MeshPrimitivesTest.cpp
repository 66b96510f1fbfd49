/*
 * Builds the primitive shapes into a Mesh and checks their geometry instead of a stored vertex
 * list. Solids must be watertight, wound so that their faces look away from an inner point, sized
 * as asked, and have unit normals that agree with the faces. Flat shapes have no inside, so they
 * are held against one expected direction instead. The last test shows that a builder replaces
 * what the mesh held and that a refused call leaves its vertex count alone.
 */
#include "engine/render/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

using Key = std::tuple<long, long, long>;
// Rounds to a grid of 1/10000 unit, so vertices that a builder duplicates for separate normals or
// uv get one key: 0.25 and 0.25001 both become 2500. Details finer than the grid would merge, so
// the shapes under test must stay well above it.
Key Weld(const Vector3& p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Closed and consistently wound: with vertices welded by position, every directed edge is
// used once and its reverse once.
::testing::AssertionResult ClosedAndOriented(const Mesh& m) {
  std::map<Key, int> ids;
  std::vector<int> welded;
  // emplace leaves the map alone when the key exists and returns the first entry, so a repeated
  // position gets its earlier id. The size is read before the insertion, which numbers new
  // positions 0, 1, 2 without gaps.
  for (const auto& v : m.vertices()) welded.push_back(ids.emplace(Weld(v), static_cast<int>(ids.size())).first->second);
  std::map<std::pair<int, int>, int> edges;
  const auto tris = m.triangles();
  for (std::size_t t = 0; t < tris.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const int a = welded[static_cast<std::size_t>(tris[t + static_cast<std::size_t>(k)])];
      // The modulo closes the loop: k = 0, 1, 2 gives the directed edges 0-1, 1-2 and 2-0.
      const int b = welded[static_cast<std::size_t>(tris[t + static_cast<std::size_t>((k + 1) % 3)])];
      // Two corners at one position have no area and would add an edge from a vertex to itself. A
      // ring that shrinks to a point, as at a sphere's pole, must therefore not emit both halves
      // of its quads.
      if (a == b) return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
      ++edges[{a, b}];
    }
  // Neighbours with the same winding run along their shared edge in opposite directions. A count
  // of 2 means a flipped or doubled face, a missing reverse means a hole. A mesh with no triangles
  // passes, having no edge to object to.
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (n != 1 || back == edges.end() || back->second != 1)
      return ::testing::AssertionFailure() << "edge " << e.first << "-" << e.second << " used " << n << " times";
  }
  return ::testing::AssertionSuccess();
}

// t is the position of the first corner in the index list, so it moves in steps of 3. The result
// is not normalized: its length is twice the triangle's area, and the callers use just the sign of
// a dot product with it.
Vector3 FaceNormal(const Mesh& m, std::size_t t) {
  const auto tris = m.triangles();
  const auto& v = m.vertices();
  const Vector3 a = v[static_cast<std::size_t>(tris[t])], b = v[static_cast<std::size_t>(tris[t + 1])],
                c = v[static_cast<std::size_t>(tris[t + 2])];
  return Vector3::Cross(b - a, c - a);
}

}  // namespace

TEST(MeshPrimitives, SolidsAreClosedWithOutwardFacesAndNormals) {
  struct Case {
    const char* name;
    std::function<void(Mesh&)> build;
    Vector3 centre;  // a point inside, seen from which every face looks away
    Vector3 size;
  };
  // The segment counts are multiples of 4, so a ring with a vertex on an axis spans its full
  // diameter in both x and z; 10 segments would reach only 0.951 of it in one direction. The short
  // capsule's height of 0.5 is less than its diameter, and it comes out 1 high, as a sphere.
  const Case cases[] = {
      {"box", [](Mesh& m) { MeshPrimitives::Box(m, {2, 1, 3}); }, {0, 0, 0}, {2, 1, 3}},
      {"sphere", [](Mesh& m) { MeshPrimitives::Sphere(m, 0.5f, 12, 8); }, {0, 0, 0}, {1, 1, 1}},
      {"cylinder", [](Mesh& m) { MeshPrimitives::Cylinder(m, 0.25f, 0.1f, 16); }, {0, 0, 0}, {0.5f, 0.1f, 0.5f}},
      {"capsule", [](Mesh& m) { MeshPrimitives::Capsule(m, 0.5f, 2.0f, 12, 3); }, {0, 0, 0}, {1, 2, 1}},
      {"short capsule", [](Mesh& m) { MeshPrimitives::Capsule(m, 0.5f, 0.5f, 8, 1); }, {0, 0, 0}, {1, 1, 1}},
      {"cone", [](Mesh& m) { MeshPrimitives::Cone(m, 0.5f, 0.0f, 4.0f, 12); }, {0, 1, 0}, {1, 4, 1}},
      {"funnel", [](Mesh& m) { MeshPrimitives::Cone(m, 0.0f, 0.5f, 4.0f, 12); }, {0, 3, 0}, {1, 4, 1}},
      {"frustum", [](Mesh& m) { MeshPrimitives::Cone(m, 0.2f, 0.5f, 1.0f, 8); }, {0, 0.5f, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m;
    c.build(m);
    ASSERT_GT(m.vertexCount(), 0);
    EXPECT_TRUE(ClosedAndOriented(m));
    const Vector3 size = m.bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    const auto tris = m.triangles();
    const auto& v = m.vertices();
    const auto& normals = m.normals();
    // An ASSERT, because the normals are indexed below with vertex indices.
    ASSERT_EQ(normals.size(), v.size());
    EXPECT_EQ(m.uv().size(), v.size());
    for (std::size_t t = 0; t < tris.size(); t += 3) {
      const Vector3 face = FaceNormal(m, t);
      const Vector3 mid = (v[static_cast<std::size_t>(tris[t])] + v[static_cast<std::size_t>(tris[t + 1])] +
                           v[static_cast<std::size_t>(tris[t + 2])]) /
                          3.0f;
      // This works because the solids are convex: from any inner point, the way to a face's middle
      // has a positive part along its outward normal.
      EXPECT_GT(Vector3::Dot(face, mid - c.centre), 0.0f) << "face " << t / 3 << " looks inwards";
      for (std::size_t k = 0; k < 3; ++k) {
        const Vector3& n = normals[static_cast<std::size_t>(tris[t + k])];
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
        // Smooth normals may lean away from the face's own direction, so they need only stay on
        // its outer side.
        EXPECT_GT(Vector3::Dot(n, face), 0.0f) << "normal against face " << t / 3;
      }
    }
  }
}

TEST(MeshPrimitives, FlatShapesFaceTheirDocumentedSide) {
  Mesh plane;
  MeshPrimitives::Plane(plane, 10, 4, 3);
  // 3 segments a side give 4 x 4 = 16 vertices and 3 x 3 x 2 = 18 triangles, hence 54 indices.
  EXPECT_EQ(plane.vertexCount(), 16);
  EXPECT_EQ(plane.triangles().size(), 54u);
  EXPECT_EQ(plane.bounds().size(), Vector3(10, 0, 4));
  Mesh quad;
  MeshPrimitives::Quad(quad, 2, 1);
  for (auto* m : {&plane, &quad}) {
    const Vector3 expected = m == &plane ? Vector3(0, 1, 0) : Vector3(0, 0, -1);
    for (std::size_t t = 0; t < m->triangles().size(); t += 3)
      EXPECT_GT(Vector3::Dot(FaceNormal(*m, t), expected), 0.0f);
    for (const auto& n : m->normals()) EXPECT_EQ(n, expected);
  }
}

TEST(MeshPrimitives, AnOpenConeIsItsSideOnly) {
  Mesh open;
  MeshPrimitives::Cone(open, 0.05f, 0.5f, 1.0f, 16, false);
  // Two rings with one column more than the 16 segments; the side is 16 quads of 6 indices.
  EXPECT_EQ(open.vertexCount(), 2 * 17);
  EXPECT_EQ(open.triangles().size(), 16u * 6u);
  for (const auto& v : open.uv()) EXPECT_TRUE(v.y == 0.0f || v.y == 1.0f);  // the effects' fade runs along v
  Mesh capped;
  MeshPrimitives::Cone(capped, 0.05f, 0.5f, 1.0f, 16);
  EXPECT_GT(capped.triangles().size(), open.triangles().size());
}

TEST(MeshPrimitives, ReplaceTheMeshAndRefuseBadSizes) {
  Mesh m;
  MeshPrimitives::Sphere(m);
  MeshPrimitives::Box(m);
  // 6 faces of 4 corners: a corner is not shared between faces, as each face needs its own normal.
  // The sphere's vertices are gone.
  EXPECT_EQ(m.vertexCount(), 24);
  EXPECT_EQ(m.subMeshCount(), 1);
  // NAN compares false with everything, so a plain "height <= 0" check would let it through. The
  // last case is one segment above the limit.
  const std::function<void()> bad[] = {
      [&] { MeshPrimitives::Box(m, {1, 0, 1}); },
      [&] { MeshPrimitives::Sphere(m, -1.0f); },
      [&] { MeshPrimitives::Sphere(m, 0.5f, 2); },
      [&] { MeshPrimitives::Cylinder(m, 0.5f, NAN); },
      [&] { MeshPrimitives::Cone(m, 0.0f, 0.0f); },
      [&] { MeshPrimitives::Plane(m, 1, 1, 0); },
      [&] { MeshPrimitives::Capsule(m, 0.5f, 2, MeshPrimitives::kMaxSegments + 1); },
  };
  for (const auto& call : bad) EXPECT_THROW(call(), ArgumentException);
  EXPECT_EQ(m.vertexCount(), 24);
}
