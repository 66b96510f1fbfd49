#pragma once
// The state machine data an Animator plays: parameters, layers of states and the clips the
// states play. An asset shared by every animator that uses it; loaded from content JSON
// (catalogue type "AnimatorController"; "file.json#name" picks one controller from a file
// that holds several under "controllers").
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// A behaviour type with the field values each animator's instance is given.
struct StateMachineBehaviourEntry {
  const TypeInfo* type = nullptr;
  std::shared_ptr<const Json> fields;  // an object of field values, never null once read
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;      // StringToHash(name)
  int fullPathHash = 0;  // StringToHash(layer name + "." + name)
  int clip = -1;         // index into the controller's clips; -1 plays nothing for 1 s
  bool loop = false;
  float speed = 1;
  std::vector<StateMachineBehaviourEntry> behaviours;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;  // layer 0 always weighs 1
  bool iKPass = false;
  int defaultState = 0;  // -1 when the layer has no states
  std::vector<AnimatorState> states;
};

class AnimatorController : public Object {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  std::vector<AnimationClip> clips;

  // Parses a controller document; errors name where (a file name) and the JSON path.
  static std::unique_ptr<AnimatorController> FromJson(const Json& document, const std::string& where);
  // A file, or "file#name" for one entry of its "controllers" object.
  static std::unique_ptr<AnimatorController> Load(const std::string& file);
};

}  // namespace engine
