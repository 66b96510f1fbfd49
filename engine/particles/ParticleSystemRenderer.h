#pragma once
// The drawing settings of a particle system (materials, sorting order), from the renderer
// base. Nothing draws particles yet: a renderer reads the system's particles() when it does.
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
