#pragma once
// Gives the materials of listed renderers and UI images shaders found by name, once, when
// the scene starts, then removes itself. Renderers get the shader on their shared
// material (every user of that material sees it); images only on a material of their
// own, never on the toolkit's default.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class Image;
class Renderer;
}  // namespace engine

class ShaderResetter : public engine::MonoBehaviour {
 public:
  struct ResetTarget {
    static constexpr bool kRecord = true;
    std::string shaderName;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<engine::Image>> images;
  };

  void Awake() override;
  // Every entry in order; a shader that is not found logs a warning and the rest go on.
  void Reset();

  // Editor settings.
  std::vector<ResetTarget> resetTargets;
  bool reseted = false;  // stored with the scene: true once the targets were processed
};
