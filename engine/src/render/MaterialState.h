#pragma once
// How a material draws: its shader's name picks the shading, blending and depth writes,
// and its named properties fill the draw's colour, textures and parameters.
#include "engine/render/RenderDevice.h"

namespace engine {

class GpuResources;
class Material;

class MaterialState {
 public:
  static void Fill(const Material& material, GpuResources& resources, GpuDraw& draw, int& queue);
};

}  // namespace engine
