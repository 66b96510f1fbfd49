/*
 * Collects vertices and triangle indices in two growing arrays. Indices refer to vertices already
 * appended, so a triangle's vertices must be added first.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/base/Exception.h"

namespace engine {

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  vertices_.push_back(v);
}

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
  int n = currentVertCount();
  // All three indices are checked before any is stored, so a throw leaves the index list
  // unchanged.
  for (int i : {idx0, idx1, idx2})
    if (i < 0 || i >= n)
      throw ArgumentOutOfRangeException("AddTriangle: vertex index " + std::to_string(i) + " is not below " +
                                        std::to_string(n));
  indices_.push_back(idx0);
  indices_.push_back(idx1);
  indices_.push_back(idx2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  int start = currentVertCount();
  for (const UIVertex& v : quad) vertices_.push_back(v);
  // With 4 vertices already present, start is 4 and the triangles are 4,5,6 and 6,7,4, sharing
  // edge 4-6.
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
  vertex = At(vertices_, index);
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
  At(vertices_, index) = vertex;
}

}  // namespace engine
