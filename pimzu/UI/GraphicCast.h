#pragma once
// An invisible graphic that still takes pointer events over its rectangle: the base fills
// the mesh, which is then emptied, so nothing is drawn while raycasting stays on.
#include "engine/ui/Graphic.h"

class GraphicCast : public engine::Graphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
