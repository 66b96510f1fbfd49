#pragma once
// Keyframed animation data: float curves bound by path to transform properties or to
// registered fields of components, and events keyed in time.
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

// One animated value. path is relative to the animator's object ("" is the object itself);
// type is "Transform" or a registered component type name. Transform properties are
// localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z and localRotation.x|y|z|w;
// a component property is a registered float, int or bool field or property.
struct AnimationClipCurve {
  std::string path;
  std::string type = "Transform";
  std::string property;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds; the last key's time unless given
  std::vector<AnimationClipCurve> curves;
  std::vector<AnimationEvent> events;  // by time
};

}  // namespace engine
