#pragma once
// What a layer is playing: the state's hashes and how far it has played. normalizedTime is
// time / length and keeps counting past 1 (its whole part is the number of loops done).
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;   // hash of "Layer.State"
  int shortNameHash = 0;  // hash of "State"
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip (1 for a state without a clip)
  float speed = 1;
  bool loop = false;

  // True for the state's own name or its "Layer.State" path.
  bool IsName(std::string_view name) const;
};

}  // namespace engine
