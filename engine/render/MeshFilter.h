#pragma once
// Holds the mesh a MeshRenderer draws. sharedMesh is the assigned mesh as it is; mesh gives
// this object its own copy ("<name> Instance") on first access, or a new empty mesh when
// there is none, and keeps it while it is in use.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  ~MeshFilter() override;

  Ref<Mesh> sharedMesh() const { return mesh_; }
  void set_sharedMesh(const Ref<Mesh>& mesh);
  Ref<Mesh> mesh();
  // Makes mesh this object's own (no copy is made of it later).
  void set_mesh(const Ref<Mesh>& mesh);

 private:
  void Assign(const Ref<Mesh>& mesh, bool own);

  Ref<Mesh> mesh_;
  AssetHold hold_;
  bool own_ = false;
};

}  // namespace engine
