#pragma once
// One kind of drawn thing (mesh renderers, sprites, terrains, canvases, ...). For every
// round of every pass the render system asks each collector for its part of the round's
// draw list; a camera's scene round also hands each active renderer component in the
// camera's culling mask to the collector of its kind, which culls it itself. Kinds owned by
// a module above render live in that module's engine/src folder and are added to a world
// with DrawKinds::Use when that module's first object or system appears in it.
namespace engine {

class DrawList;
class Renderer;
struct DrawPass;
struct Vector3;

class DrawCollector {
 public:
  virtual ~DrawCollector() = default;

  // Whether this kind draws the renderer components of r's type.
  virtual bool Draws(const Renderer& /*r*/) const { return false; }
  virtual void CollectRenderer(Renderer& /*r*/, const DrawPass& /*pass*/, DrawList& /*list*/) {}
  // This kind's part of the round that is not renderer components.
  virtual void Collect(const DrawPass& /*pass*/, DrawList& /*list*/) {}
  // The ground's height under a world point, for what lies on it (blob shadows); false
  // when this kind is no ground or has none there.
  virtual bool GroundHeight(const Vector3& /*point*/, float& /*height*/) const { return false; }
  // After the frame: forgets what was not drawn, releases device copies of destroyed objects.
  virtual void EndFrame() {}
};

}  // namespace engine
