/*
 * Answers height, overlap, closest-point and sphere-sweep queries against a square grid of height
 * samples, each cell split into two triangles along the same diagonal. World positions are first
 * made relative to the map's origin; the feature tests then shift again, so that the query point
 * or sweep start is at zero. SphereCast handles a start that already touches the ground and leaves
 * the rest to Sweep, which walks the cells under the path and keeps the earliest contact with a
 * face, edge or corner.
 */
#include "engine/src/terrain/HeightfieldQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"

namespace engine {

namespace {

// Feature tests run in double precision relative to the sweep's origin, so thin cells far
// from the map's corner keep their accuracy.
struct V3 {
  double x, y, z;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Len(V3 a) { return std::sqrt(Dot(a, a)); }

// t is the distance travelled, since the direction has unit length. The point is relative to the
// sweep's start, and the normal points from the surface to the sphere's centre.
struct Contact {
  double t = 0;
  V3 point{0, 0, 0};
  V3 normal{0, 0, 0};
};

// The sphere is at o + d t (o the origin of these coordinates, so o = 0), |d| = 1.
bool SweepFace(V3 d, double r, V3 a, V3 b, V3 c, double tMax, Contact& out) {
  const V3 n0 = Cross(b - a, c - a);
  const double len = Len(n0);
  if (len < 1e-18) return false;
  V3 n = n0 * (1.0 / len);
  double s0 = -Dot(a, n);  // signed distance of the start from the plane
  // Turning the normal towards the start lets the face be hit from either side.
  if (s0 < 0) {
    n = -n;
    s0 = -s0;
  }
  const double dn = Dot(d, n);
  if (dn >= 0 || s0 < r) return false;  // moving away, or the first touch is on an edge
  // The sphere touches when its centre is still r from the plane: from a distance of 5 with r = 1
  // and dn = -0.5, that is t = 4 / 0.5 = 8.
  const double t = (s0 - r) / -dn;
  if (t > tMax) return false;
  const V3 p = d * t - n * r;
  // Uses the unflipped n0, because the inside test depends on the winding of a, b, c and not on
  // the side the sphere comes from.
  if (Dot(Cross(b - a, p - a), n0) < 0 || Dot(Cross(c - b, p - b), n0) < 0 || Dot(Cross(a - c, p - c), n0) < 0)
    return false;
  out = {t, p, n};
  return true;
}

// Sweeps the centre against an endless cylinder of radius r around the edge, then keeps the
// contact only if it lies between p and q. Contacts past the ends are left to SweepVertex.
bool SweepEdge(V3 d, double r, V3 p, V3 q, double tMax, Contact& out) {
  const V3 e = q - p;
  const V3 m = -p;
  const double ee = Dot(e, e);
  if (ee < 1e-18) return false;
  const double md = Dot(m, e), nd = Dot(d, e), mn = Dot(m, d), mm = Dot(m, m);
  // A, B and C belong to A t^2 + 2 B t + C = 0, multiplied through by ee to avoid divisions; the
  // smaller root is where the centre enters the cylinder.
  const double A = ee - nd * nd;
  if (A <= 1e-12 * ee) return false;  // parallel to the edge: its ends decide
  const double B = ee * mn - nd * md;
  const double C = ee * (mm - r * r) - md * md;
  const double disc = B * B - A * C;
  if (disc < 0) return false;
  const double t = (-B - std::sqrt(disc)) / A;
  if (t < 0 || t > tMax) return false;
  const double u = (md + t * nd) / ee;
  if (u < 0 || u > 1) return false;
  const V3 contact = p + e * u;
  const V3 center = d * t;
  const V3 toCenter = center - contact;
  const double l = Len(toCenter);
  // With a radius of zero the centre lies on the contact and gives no direction, so the normal
  // faces back along the path.
  out = {t, contact, l > 0 ? toCenter * (1.0 / l) : -d};
  return true;
}

// Treats the corner as a sphere of radius r and the centre as a ray. For a corner 5 straight ahead
// and r = 1, b = -5, c = 24 and disc = 1, so t = 5 - 1 = 4.
bool SweepVertex(V3 d, double r, V3 v, double tMax, Contact& out) {
  const V3 m = -v;
  const double b = Dot(m, d);
  const double c = Dot(m, m) - r * r;
  if (b > 0) return false;  // moving away
  const double disc = b * b - c;
  if (disc < 0) return false;
  const double t = -b - std::sqrt(disc);
  if (t < 0 || t > tMax) return false;
  const V3 center = d * t;
  const V3 toCenter = center - v;
  const double l = Len(toCenter);
  out = {t, v, l > 0 ? toCenter * (1.0 / l) : -d};
  return true;
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
V3 ClosestOnTriangle(V3 p, V3 a, V3 b, V3 c) {
  // Rules out the corner and edge regions one by one; what is left is the interior, where va, vb
  // and vc are the unscaled weights of the three corners.
  const V3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const V3 bp = p - b;
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const V3 cp = p - c;
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double denom = 1.0 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Floors instead of truncating, so -0.5 gives cell -1 and not 0. Large search distances can exceed
// the range of int, where a plain cast would be undefined.
inline int FloorIndex(double v) { return SaturatingCast<int>(std::floor(v)); }

}  // namespace

// Takes a position relative to the map's origin and needs a resolution of at least 2, which its
// callers check; below that the clamp ranges would be reversed.
float HeightfieldQuery::LocalHeight(float x, float z) const {
  const int cells = resolution - 1;
  const float fx = x / spacingX, fz = z / spacingZ;
  // The far border belongs to the last cell: with 5 samples a side there are 4 cells, and fx = 4
  // gives i = 3 and u = 1.
  const int i = std::clamp(SaturatingCast<int>(std::floor(fx)), 0, cells - 1);
  const int j = std::clamp(SaturatingCast<int>(std::floor(fz)), 0, cells - 1);
  const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  const float hA = SampleY(i, j), hB = SampleY(i, j + 1), hC = SampleY(i + 1, j), hD = SampleY(i + 1, j + 1);
  // Triangles (A, B, C) and (C, B, D) with A = (i, j), B = (i, j + 1), C = (i + 1, j).
  if (u + v <= 1.0f) return hA + (hC - hA) * u + (hB - hA) * v;
  // Measured back from D. On the diagonal, where u + v = 1, both formulas reduce to hC * u + hB *
  // v, so the surface has no step there.
  return hD + (hB - hD) * (1.0f - u) + (hC - hD) * (1.0f - v);
}

bool HeightfieldQuery::SurfaceHeight(float worldX, float worldZ, float& worldY) const {
  if (!heights || resolution < 2) return false;
  const float x = worldX - origin.x, z = worldZ - origin.z;
  const float maxX = spacingX * static_cast<float>(resolution - 1), maxZ = spacingZ * static_cast<float>(resolution - 1);
  // Written as a negation so that NaN coordinates are refused too.
  if (!(x >= 0 && x <= maxX && z >= 0 && z <= maxZ)) return false;
  worldY = origin.y + LocalHeight(x, z);
  return true;
}

// The ground is solid all the way down under the map. A point exactly on the surface or beyond the
// borders is not inside.
bool HeightfieldQuery::Inside(const Vector3& p) const {
  float y;
  return SurfaceHeight(p.x, p.z, y) && p.y < y;
}

bool HeightfieldQuery::NearestSurfacePoint(const Vector3& local, float maxDistance, Vector3& point,
                                           float& distance) const {
  // Both the given and the returned point are relative to the map's origin. The heights are not
  // checked here, so callers must do it first.
  const int cells = resolution - 1;
  const double px = local.x, py = local.y, pz = local.z;
  double best = static_cast<double>(maxDistance);
  double bestSq = best * best;
  bool found = false;
  // Only cells within reach are visited: with px = 7.5, a reach of 2 and a spacing of 1, columns 5
  // to 9, cut to the map.
  const int i0 = std::max(0, FloorIndex((px - best) / spacingX));
  const int i1 = std::min(cells - 1, FloorIndex((px + best) / spacingX));
  const int j0 = std::max(0, FloorIndex((pz - best) / spacingZ));
  const int j1 = std::min(cells - 1, FloorIndex((pz + best) / spacingZ));
  const V3 p{0, 0, 0};
  for (int j = j0; j <= j1; ++j) {
    const double z0 = j * static_cast<double>(spacingZ), z1 = z0 + spacingZ;
    const double dz = pz < z0 ? z0 - pz : (pz > z1 ? pz - z1 : 0.0);
    // best shrinks as points are found, so later rows and cells are skipped more readily.
    if (dz > best) continue;
    for (int i = i0; i <= i1; ++i) {
      const double x0 = i * static_cast<double>(spacingX), x1 = x0 + spacingX;
      const double dx = px < x0 ? x0 - px : (px > x1 ? px - x1 : 0.0);
      const float hA = SampleY(i, j), hB = SampleY(i, j + 1), hC = SampleY(i + 1, j), hD = SampleY(i + 1, j + 1);
      const double lo = std::min(std::min(hA, hB), std::min(hC, hD));
      const double hi = std::max(std::max(hA, hB), std::max(hC, hD));
      const double dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0);
      // The distance to the cell's bounding box is never more than that to its triangles, so
      // skipping here cannot lose a nearer point.
      if (dx * dx + dy * dy + dz * dz > bestSq) continue;
      const V3 a{x0 - px, hA - py, z0 - pz}, b{x0 - px, hB - py, z1 - pz}, c{x1 - px, hC - py, z0 - pz},
          d{x1 - px, hD - py, z1 - pz};
      for (const V3& q : {ClosestOnTriangle(p, a, b, c), ClosestOnTriangle(p, c, b, d)}) {
        const double sq = Dot(q, q);
        // Equality counts, so a point exactly at maxDistance is found.
        if (sq <= bestSq) {
          bestSq = sq;
          best = std::sqrt(sq);
          point = Vector3(static_cast<float>(q.x + px), static_cast<float>(q.y + py), static_cast<float>(q.z + pz));
          found = true;
        }
      }
    }
  }
  // When nothing is found this is the given maxDistance, and point is left untouched.
  distance = static_cast<float>(best);
  return found;
}

bool HeightfieldQuery::Overlaps(const Vector3& center, float radius) const {
  if (!heights || resolution < 2) return false;
  // A centre deep underground may be farther than radius from the surface, so the distance search
  // alone would miss it.
  if (Inside(center)) return true;
  Vector3 p;
  float d;
  return NearestSurfacePoint(center - origin, radius, p, d);
}

Vector3 HeightfieldQuery::ClosestPoint(const Vector3& worldPoint) const {
  if (!heights || resolution < 2 || Inside(worldPoint)) return worldPoint;
  const Vector3 local = worldPoint - origin;
  const float maxX = spacingX * static_cast<float>(resolution - 1), maxZ = spacingZ * static_cast<float>(resolution - 1);
  // A surface point straight above or below (clamped onto the map) bounds the search.
  const float cx = std::clamp(local.x, 0.0f, maxX), cz = std::clamp(local.z, 0.0f, maxZ);
  const Vector3 bound(cx, LocalHeight(cx, cz), cz);
  Vector3 p;
  float d;
  // The small margin keeps rounding from shutting out the bounding point itself; should the search
  // still find nothing, that point is the answer.
  if (NearestSurfacePoint(local, Vector3::Distance(local, bound) * 1.0001f + 1e-6f, p, d)) return p + origin;
  return bound + origin;
}

bool HeightfieldQuery::SphereCast(const Vector3& worldOrigin, const Vector3& dir, float maxDistance, float radius,
                                  Hit& hit) const {
  if (!heights || resolution < 2) return false;
  // Contacts at the start are reported with distance 0, a normal against the direction and
  // startOverlap set, since Sweep only looks for surfaces met on the way.
  if (Inside(worldOrigin)) {
    hit = {0, worldOrigin, -dir, true};
    return true;
  }
  Vector3 p;
  float d;
  if (NearestSurfacePoint(worldOrigin - origin, radius, p, d)) {
    hit = {0, p + origin, -dir, true};
    return true;
  }
  return Sweep(worldOrigin, dir, maxDistance, radius, hit);
}

bool HeightfieldQuery::Sweep(const Vector3& worldOrigin, const Vector3& dir, float maxDistance, float radius,
                             Hit& hit) const {
  // dir must have unit length, because the feature tests treat t as a distance and rely on |d| =
  // 1.
  if (!heights || resolution < 2 || !(maxDistance > 0)) return false;
  const int cells = resolution - 1;
  const Vector3 lo = worldOrigin - origin;
  const double o[3] = {lo.x, lo.y, lo.z};
  const double dv[3] = {dir.x, dir.y, dir.z};
  const double spacing[3] = {spacingX, 0, spacingZ};
  const double r = radius;
  const double L = maxDistance;
  const V3 d{dv[0], dv[1], dv[2]};

  // Columns along the axis the path advances fastest on, rows across it.
  const int pa = std::fabs(dv[0]) >= std::fabs(dv[2]) ? 0 : 2;
  // Swaps the two horizontal axes: 0 gives 2 and 2 gives 0.
  const int sb = 2 - pa;
  const double Da = dv[pa], Db = dv[sb];
  const double Oa = o[pa], Ob = o[sb];
  const double ca = spacing[pa], cb = spacing[sb];
  constexpr double kTiny = 1e-12;
  const bool orderedA = std::fabs(Da) > kTiny;

  const double aMin = std::min(Oa, Oa + Da * L) - r, aMax = std::max(Oa, Oa + Da * L) + r;
  const int cLo = std::max(0, FloorIndex(aMin / ca)), cHi = std::min(cells - 1, FloorIndex(aMax / ca));
  if (cLo > cHi) return false;
  // Columns are visited in the direction of travel, which is what allows the loop to stop early
  // once a contact is known.
  const int cStart = Da >= 0 ? cLo : cHi, cEnd = Da >= 0 ? cHi : cLo, cStep = Da >= 0 ? 1 : -1;

  double best = L;
  bool found = false;
  Contact bestContact;

  for (int c = cStart;; c += cStep) {
    const double a0 = c * ca, a1 = a0 + ca;
    double tIn, tOut;
    if (orderedA) {
      // The span of t in which the sphere can touch the column, widened by r on both sides. For a
      // column from 4 to 5, r = 0.5, Oa = 0 and Da = 0.5, it runs from 7 to 11.
      const double t1 = (a0 - r - Oa) / Da, t2 = (a1 + r - Oa) / Da;
      tIn = std::min(t1, t2);
      tOut = std::max(t1, t2);
    } else {
      // The path is practically vertical here, so a column is either in reach the whole way or
      // given a start beyond L, which skips it.
      tIn = (Oa >= a0 - r && Oa <= a1 + r) ? 0.0 : L + 1;
      tOut = L;
    }
    tIn = std::max(tIn, 0.0);
    if (tIn > best) {
      if (orderedA) break;  // every later column is reached later still
    } else {
      tOut = std::min(tOut, best);
      if (tIn <= tOut) {
        // Only the rows crossed while the sphere is in this column are looked at.
        const double bIn = Ob + Db * tIn, bOut = Ob + Db * tOut;
        const int kLo = std::max(0, FloorIndex((std::min(bIn, bOut) - r) / cb));
        const int kHi = std::min(cells - 1, FloorIndex((std::max(bIn, bOut) + r) / cb));
        const int kStart = Db >= 0 ? kLo : kHi, kStep = Db >= 0 ? 1 : -1;
        for (int k = kStart; kLo <= kHi && k >= kLo && k <= kHi; k += kStep) {
          const double b0 = k * cb, b1 = b0 + cb;
          double ct0 = tIn, ct1 = tOut;
          if (std::fabs(Db) > kTiny) {
            const double t1 = (b0 - r - Ob) / Db, t2 = (b1 + r - Ob) / Db;
            ct0 = std::max(ct0, std::min(t1, t2));
            ct1 = std::min(ct1, std::max(t1, t2));
          } else if (Ob < b0 - r || Ob > b1 + r) {
            continue;
          }
          if (ct0 > ct1 || ct0 > best) continue;
          const int ix = pa == 0 ? c : k, iz = pa == 0 ? k : c;
          const float hA = SampleY(ix, iz), hB = SampleY(ix, iz + 1), hC = SampleY(ix + 1, iz),
                      hD = SampleY(ix + 1, iz + 1);
          const double hLo = std::min(std::min(hA, hB), std::min(hC, hD));
          const double hHi = std::max(std::max(hA, hB), std::max(hC, hD));
          const double y0 = o[1] + dv[1] * ct0, y1 = o[1] + dv[1] * ct1;
          // Skips the cell if the sphere stays wholly above its highest or below its lowest corner
          // while passing over it.
          if (std::max(y0, y1) + r < hLo || std::min(y0, y1) - r > hHi) continue;

          const double x0 = ix * static_cast<double>(spacingX) - o[0], x1 = x0 + spacingX;
          const double z0 = iz * static_cast<double>(spacingZ) - o[2], z1 = z0 + spacingZ;
          const V3 A{x0, hA - o[1], z0}, B{x0, hB - o[1], z1}, C{x1, hC - o[1], z0}, D{x1, hD - o[1], z1};
          Contact ct;
          auto take = [&](bool ok) {
            // Strictly less, so on a tie the earlier test wins, faces before edges before corners,
            // and a contact exactly at maxDistance does not count.
            if (ok && ct.t < best) {
              best = ct.t;
              bestContact = ct;
              found = true;
            }
          };
          take(SweepFace(d, r, A, B, C, best, ct));
          take(SweepFace(d, r, C, B, D, best, ct));
          take(SweepEdge(d, r, A, B, best, ct));
          take(SweepEdge(d, r, A, C, best, ct));
          // B to C is the diagonal shared by both triangles, so it is tested once.
          take(SweepEdge(d, r, B, C, best, ct));
          take(SweepEdge(d, r, B, D, best, ct));
          take(SweepEdge(d, r, C, D, best, ct));
          take(SweepVertex(d, r, A, best, ct));
          take(SweepVertex(d, r, B, best, ct));
          take(SweepVertex(d, r, C, best, ct));
          take(SweepVertex(d, r, D, best, ct));
        }
      }
    }
    if (c == cEnd) break;
  }
  if (!found) return false;
  // Adding the start gives a position relative to the map, and adding origin below turns it into a
  // world position.
  const V3 wp = bestContact.point + V3{o[0], o[1], o[2]};
  hit.distance = static_cast<float>(bestContact.t);
  hit.point = Vector3(static_cast<float>(wp.x), static_cast<float>(wp.y), static_cast<float>(wp.z)) + origin;
  hit.normal = Vector3(static_cast<float>(bestContact.normal.x), static_cast<float>(bestContact.normal.y),
                       static_cast<float>(bestContact.normal.z));
  hit.startOverlap = false;
  return true;
}

}  // namespace engine
