/*
 * Takes a mesh renderer's local bounds from the shared mesh of the MeshFilter on its object;
 * without a filter, a mesh or vertices it returns false and leaves out untouched.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

bool MeshRenderer::LocalBounds(Bounds& out) const {
  auto filter = GetComponent<MeshFilter>();
  if (!filter) return false;
  Mesh* mesh = filter->sharedMesh().get();
  if (!mesh || mesh->vertexCount() == 0) return false;
  out = mesh->bounds();
  return true;
}

ENGINE_TYPE(MeshRenderer) { t.Base<Renderer>(); }

}  // namespace engine
