/*
 * Holds an object's mesh, either shared or as its own instance. Every change goes through Assign,
 * which replaces the reference, the asset hold and the ownership flag together.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

MeshFilter::~MeshFilter() = default;

void MeshFilter::Assign(const Ref<Mesh>& mesh, bool own) {
  World* world = owner() ? &owner()->world() : World::Find(nullptr);
  hold_ = world && mesh ? AssetHold(*world, mesh.handle()) : AssetHold();
  mesh_ = mesh;
  own_ = own;
}

void MeshFilter::set_sharedMesh(const Ref<Mesh>& mesh) { Assign(mesh, false); }

void MeshFilter::set_mesh(const Ref<Mesh>& mesh) { Assign(mesh, true); }

Ref<Mesh> MeshFilter::mesh() {
  // A shared mesh is copied on the first call and that copy is returned afterwards, so edits
  // through the result do not reach the source.
  if (own_ && mesh_) return mesh_;
  World& world = owner() ? owner()->world() : World::Require();
  std::unique_ptr<Mesh> copy;
  if (Mesh* source = mesh_.get()) {
    copy = std::make_unique<Mesh>(*source);
    copy->set_name(source->name() + " Instance");
  } else {
    copy = std::make_unique<Mesh>();
  }
  Assign(world.AdoptAsset(std::move(copy), true).As<Mesh>(), true);
  return mesh_;
}

ENGINE_TYPE(MeshFilter) {
  // The property uses the shared accessors, so reading it makes no copy.
  t.Base<Component>().Property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::set_sharedMesh).Alias("mesh");
}

}  // namespace engine
