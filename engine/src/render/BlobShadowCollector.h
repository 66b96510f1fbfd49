#pragma once
// Blob shadows: a streamed disc under each one, on the ground (DrawCollector::GroundHeight)
// or at the object's own height, drawn just before the transparent queue.
#include "engine/src/render/DrawCollector.h"

namespace engine {

class BlobShadowCollector : public DrawCollector {
 public:
  void Collect(const DrawPass& pass, DrawList& list) override;
};

}  // namespace engine
