#pragma once
// Line renderers: a streamed strip along the points, turned to face the camera, widths and
// colours blended from start to end, drawn with the transparent pass.
#include "engine/src/render/DrawCollector.h"

namespace engine {

class DrawBatch;
class GpuResources;
class LineRenderer;

class LineCollector : public DrawCollector {
 public:
  explicit LineCollector(GpuResources& resources) : res_(resources) {}
  bool Draws(const Renderer& r) const override;
  void CollectRenderer(Renderer& r, const DrawPass& pass, DrawList& list) override;

 private:
  static void BuildLine(const LineRenderer& line, const Vector3& cameraPosition, DrawBatch& out);

  GpuResources& res_;
};

}  // namespace engine
